// The steps that every workbook report shares: the output path, the check that the previous
// workbook can be replaced, the sheet count, the usual margins, grids and fonts of ranges and
// sheets, and the save with its end message and output times.
#pragma once

#include <string>

#include "platform/files.h"
#include "platform/workbook.h"

class CveskplotDoc;

// The model path with its extension replaced by the workbook's suffix ("断面検定.xlsx").
fs::path workbook_output_path(const CveskplotDoc& doc, const char* suffix);

// When the previous workbook cannot be replaced, shows the path followed by
// "\rファイルを閉じて下さい" and returns true: the report then ends.
bool previous_workbook_blocks(const fs::path& path);

// At least `count` sheets, adding one at a time as the sheet count requires.
void ensure_sheet_count(excel_worksheets& sheets, int count);

// Margins in inches, given to the page setup in points.
void set_margins(excel_application& excel, excel_page_setup& page, double left, double right,
                 double top, double bottom);
// Left and right 0.787, top 0.59, bottom 0.393 inches (2.0, 2.0, 1.5 and 1.0 cm).
void set_usual_margins(excel_application& excel, excel_page_setup& page);

// Continuous lines of the weight on every inner and outer edge of the range.
void set_grid(excel_range range, int weight);
void set_font(excel_range range, const std::string& name, const std::string& size);
// The sheet's used range in the font at size 10, then its title cell A1 at `title_size`.
void set_sheet_fonts(excel_worksheet sheet, const std::string& name, const std::string& title_size);

// One page wide and as many pages tall as needed.
void fit_to_one_page_wide(excel_page_setup& page);

// Frozen heading rows of a sheet: the sheet is activated and the window split below them.
void freeze_heading_rows(excel_application& excel, excel_worksheet sheet, int rows);

// Saves through the sheet and quits; on success shows `note` (when not empty), then the end
// message, and records the output times. A save that fails keeps the old file and shows the
// path followed by "\rファイルを閉じて下さい" instead. True when saved.
bool save_workbook(CveskplotDoc& doc, excel_application& excel, excel_worksheet sheet,
                   const fs::path& path, const std::string& note = "");
