// Values along members, trusses and walls: forces, joint labels, joint check ratios and
// N-value texts. Filled in with the force values.
#include "view/view.h"

void CveskplotView::draw_member_forces(canvas& /*dc*/, int /*x1*/, int /*y1*/, int /*x2*/,
                                       int /*y2*/, int /*index*/, int /*plane*/, int /*mode*/) {
    // filled in with the force values
}
