// After the grid lines, floor levels or member-file sheets were edited: the batch-print
// selection carried over to the new list of sheets, then "_pt.txt" written.
#pragma once

class CveskplotDoc;

// The print order and the thirteen sheet-selection tables are rebuilt for the printable
// sheets with their defaults; every row whose sheet name was there before gets back that
// row's flags of all twelve display items. Runs also when no sheet was printable before.
// False when "_pt.txt" could not be written (the writer has reported it).
bool refresh_print_tables(CveskplotDoc& doc);
