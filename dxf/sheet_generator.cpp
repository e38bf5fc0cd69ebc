// The sheet generator shared by the section and the joint drawing.
#include "dxf/sheet_generator.h"

dxf_sheet_generator::dxf_sheet_generator(Cdxf_writer& writer, CveskplotDoc& doc,
                                         const dxf_options& options)
    : m_writer(writer), m_doc(doc), m_options(options) {}
