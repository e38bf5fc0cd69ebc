// Support reactions, reaction moments and displacements at the nodes of a sheet.
// Filled in with the force values.
#include "view/view.h"

void CveskplotView::draw_reactions(canvas& /*dc*/, int /*x*/, int /*y*/, int /*node_index*/) {
    // filled in with the force values
}

void CveskplotView::draw_moment_reactions(canvas& /*dc*/, int /*x*/, int /*y*/,
                                          int /*node_index*/) {
    // filled in with the force values
}

void CveskplotView::draw_displacements(canvas& /*dc*/, int /*x*/, int /*y*/, int /*node_index*/,
                                       int /*plane*/) {
    // filled in with the force values
}
