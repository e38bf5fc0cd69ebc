// dxf_hardware_drawing: the hardware drawing ("金物") of an export: on the floor plans and
// member-file sheets chosen for it, a square at every post with the hardware labels of its
// lowest and highest ends, the walls, the grid bubbles and the sheet's name.
#pragma once

#include <string>

#include "dxf/sheet_generator.h"

class dxf_hardware_drawing : public dxf_sheet_generator {
public:
    dxf_hardware_drawing(Cdxf_writer& writer, CveskplotDoc& doc)
        : dxf_sheet_generator(writer, doc, dxf_options{}) {}

    // Family 0: floor level `index`; 1: member-file sheet `index`.
    void draw_hardware_sheet(int index, int family);
    void draw_hardware_symbol(std::string lower, std::string upper, double x, double y);

private:
    void draw_posts(dxf_sheet& sheet);
    void draw_hardware_walls(const dxf_sheet& sheet);
};
