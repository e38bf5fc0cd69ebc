// Bending-moment diagrams along members and the arc through three points they use.
// Filled in with the force values.
#include "view/view.h"

void CveskplotView::draw_moment_diagram(canvas& /*dc*/, int /*x1*/, int /*y1*/, int /*x2*/,
                                        int /*y2*/, int /*member_index*/, int /*plane*/) {
    // filled in with the force values
}

void draw_arc3(canvas& /*dc*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*x3*/,
               int /*y3*/) {
    // filled in with the force values
}
