// The print dialog's starting point: page preset, fresh PDF names and the overwrite question.
#include "app/print_setup.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui.h"

// Any paper other than A3 is set as A4, and any orientation other than landscape as portrait.
void preset_page(QPrinter& printer, const page_setup& setup) {
    printer.setPageSize(QPageSize(setup.paper == paper_size::a3 ? QPageSize::A3 : QPageSize::A4));
    printer.setPageOrientation(setup.orientation == page_orientation::landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
}

namespace {

// The suffix comes with its dot, or empty when the name has none, so that completeBaseName plus
// this text gives the file name again: "a.b.pdf" is "a.b" and ".pdf".
QString suffix_of(const QFileInfo& info) {
    return info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
}

// Numbered files count as well, since a print of several documents could write over them even when
// the first file is gone.
bool name_is_taken(const QString& path) {
    return QFileInfo::exists(path) || !existing_numbered_files(path).isEmpty();
}

}  // namespace

// If only "plan_2.pdf" exists, "plan.pdf" counts as taken and "plan (2).pdf" is tried next. Each
// candidate is tested together with its own numbered files, such as "plan (2)_2.pdf", and the
// search goes on until one is free.
QString fresh_pdf_name(const QString& wanted) {
    if (!name_is_taken(wanted)) return wanted;
    const QFileInfo info(wanted);
    const QString stem = info.path() + QChar('/') + info.completeBaseName();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + suffix_of(info);
        if (!name_is_taken(candidate)) return candidate;
    }
}

QStringList existing_numbered_files(const QString& first) {
    const QFileInfo info(first);
    // The name and suffix are escaped so that dots or parentheses in them match literally; the
    // anchors keep out longer names that merely contain the pattern.
    const QRegularExpression numbered(
        QStringLiteral("^") + QRegularExpression::escape(info.completeBaseName()) +
        QStringLiteral("_([0-9]+)") + QRegularExpression::escape(suffix_of(info)) +
        QStringLiteral("$"));
    std::vector<std::pair<long long, QString>> found;
    for (const QString& name : QDir(info.path()).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = numbered.match(name);
        // Numbering starts at 2, so "plan_1.pdf" is left out. A number too large for the type
        // converts to 0 and is left out too.
        if (match.hasMatch() && match.captured(1).toLongLong() >= 2)
            found.emplace_back(match.captured(1).toLongLong(), info.dir().filePath(name));
    }
    // Sorting by the number puts "_10" after "_9", which sorting by name would not.
    std::sort(found.begin(), found.end());
    QStringList paths;
    for (const auto& [number, path] : found) paths << path;
    return paths;
}

// Printing goes ahead without a question for other output formats, for an empty file name and when
// no numbered file exists.
bool confirm_numbered_files(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return true;
    const QStringList existing = existing_numbered_files(printer.outputFileName());
    if (existing.isEmpty()) return true;
    std::string text = "次のファイルは既にあります。上書きしますか？";
    // At most five names are listed to keep the message short. With "plan_2.pdf" to "plan_8.pdf"
    // present, it names 2 to 6 and ends with "...".
    constexpr qsizetype listed = 5;
    for (qsizetype i = 0; i < std::min(existing.size(), listed); ++i)
        text += "\r" + QFileInfo(existing[i]).fileName().toStdString();
    if (existing.size() > listed) text += "\r...";
    return message_box(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}
