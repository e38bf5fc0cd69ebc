// Runs the real readers of workbooks for the tests: openpyxl and LibreOffice.
#include "support/xlsx_reader.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

}  // namespace

std::string a1(int row, int column) {
    std::string letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters + std::to_string(row);
}

xlsx_contents::xlsx_contents(const fs::path& workbook) {
    static int counter = 0;
    const fs::path copy = fs::temp_directory_path() / ("vesk-read-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(counter++) + ".xlsx");
    std::error_code error;
    fs::copy_file(workbook, copy, fs::copy_options::overwrite_existing, error);
    if (error) return;
    const fs::path script = fs::path(VESK_SOURCE_DIR) / "tests/support/read_xlsx.py";
    const std::string output =
        run("/usr/bin/python3 " + quoted(script.string()) + " " + quoted(copy.string()));
    fs::remove(copy, error);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) values_[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

std::string xlsx_contents::operator[](const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

std::string xlsx_contents::cell(const std::string& sheet, int row, int column) const {
    return (*this)[sheet + "!" + a1(row, column)];
}

std::string xlsx_contents::cell_style(const std::string& sheet, int row, int column,
                                      const char* what) const {
    return (*this)[sheet + "!" + a1(row, column) + "." + what];
}

std::vector<std::string> xlsx_contents::cells_holding(const std::string& sheet,
                                                      const std::string& text) const {
    std::vector<std::string> cells;
    const std::string prefix = sheet + "!";
    for (const auto& [key, value] : values_) {
        if (key.rfind(prefix, 0) != 0) continue;
        const std::string address = key.substr(prefix.size());
        if (address.empty() || !std::isupper(static_cast<unsigned char>(address[0])) ||
            address.find('.') != std::string::npos)
            continue;
        if (value.find(text) != std::string::npos) cells.push_back(address);
    }
    return cells;
}

double xlsx_contents::number(const std::string& sheet, int row, int column) const {
    const std::string value = cell(sheet, row, column);
    if (value.rfind("n:", 0) != 0) return -123456789.0;
    return std::strtod(value.c_str() + 2, nullptr);
}

std::map<std::string, double> xlsx_contents::numbers(const std::string& sheet) const {
    std::map<std::string, double> cells;
    const std::string prefix = sheet + "!";
    for (auto it = values_.lower_bound(prefix); it != values_.end(); ++it) {
        if (it->first.rfind(prefix, 0) != 0) break;
        if (it->second.rfind("n:", 0) == 0)
            cells[it->first.substr(prefix.size())] = std::strtod(it->second.c_str() + 2, nullptr);
    }
    return cells;
}

bool convert_to_pdf(const std::vector<fs::path>& workbooks, const fs::path& folder) {
    const fs::path profile = fs::temp_directory_path() / ("vesk-lo-" + std::to_string(::getpid()));
    std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                          " --headless --convert-to pdf --outdir " + quoted(folder.string());
    for (const fs::path& workbook : workbooks) command += " " + quoted(workbook.string());
    const bool ran = std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    std::error_code error;
    fs::remove_all(profile, error);
    return ran;
}

pdf_pages read_pdf_pages(const fs::path& pdf) {
    pdf_pages pages;
    auto lines_of = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    for (const std::string& line :
         lines_of(run("pdfinfo " + quoted(pdf.string()) + " 2>/dev/null")))
        if (line.rfind("Pages:", 0) == 0) pages.count = std::atoi(line.c_str() + 6);
    const std::string sizes = run("pdfinfo -f 1 -l " + std::to_string(pages.count) + " " +
                                  quoted(pdf.string()) + " 2>/dev/null");
    for (const std::string& line : lines_of(sizes)) {
        double width = 0, height = 0;
        int page = 0;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &width, &height) == 3)
            pages.landscape.push_back(width > height);
    }
    return pages;
}
