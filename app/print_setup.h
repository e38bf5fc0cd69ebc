// The print dialog's starting point: the paper of the sheet on screen preset on the printer,
// a default PDF name that overwrites no earlier print, and the question before a print of
// several documents writes over the numbered files of an earlier one.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/print.h"

class QPrinter;

// Sets the printer's paper and orientation; the user may still change them in the dialog.
void preset_page(QPrinter& printer, const page_setup& setup);

// `wanted` when neither it nor a numbered file of it exists, otherwise the first free one of
// "stem (2).pdf", "stem (3).pdf", ... (the numbered files of a print of several documents
// are "stem_2.pdf", "stem_3.pdf", ... beside the first).
QString fresh_pdf_name(const QString& wanted);

// The numbered files of `first` ("stem_2.pdf", ...) that exist, by number.
QStringList existing_numbered_files(const QString& first);

// With PDF output and existing numbered files of the chosen file, asks whether to write over
// them; true to print. The chosen file itself is asked about by Qt's dialog.
bool confirm_numbered_files(const QPrinter& printer);
