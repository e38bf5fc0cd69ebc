// Shared pieces of the table-editor tests: the sample house loaded into a document with a
// fake frame, per-user settings in a temporary folder, and helpers that read the grid.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include <string>
#include <vector>

#include "dialogs/table_editor.h"
#include "model/document.h"
#include "model/model_fixture.h"
#include "rules/open_model.h"
#include "support/ui_script.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"

// Per-user settings go to `folder` for the length of a test; restore puts Qt's default back.
inline void use_settings_folder(const std::filesystem::path& folder) {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
    QCoreApplication::setOrganizationName(QStringLiteral("vesk-test"));
    QCoreApplication::setApplicationName(QStringLiteral("table-editor"));
}
inline void restore_user_settings_path() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
}

class TableEditorTest : public ::testing::Test {
protected:
    sample_house house;
    temp_folder settings_folder;
    fake_frame frame;
    CveskplotDoc doc;
    scripted_ui ui;

    void SetUp() override {
        ensure_qt_application();
        use_settings_folder(settings_folder.path());
        doc.m_frame = &frame;
        ASSERT_TRUE(open_model(doc, house.model));
    }
    void TearDown() override {
        expect_script_done(ui);
        restore_user_settings_path();
    }

    void select_sheet(int kind, int index) {
        doc.m_sheet_kind = kind;
        doc.m_sheet_index = index;
    }
    std::filesystem::path side_path(const std::string& suffix) const {
        return house.folder.path() / ("house" + suffix);
    }
    std::string side_bytes(const std::string& suffix) const {
        return read_file_bytes(side_path(suffix)).value_or("<missing>");
    }
};

// The texts of one grid row, columns 0 .. cols - 1.
inline std::vector<std::string> row_texts(CMsflexgrid1& grid, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < grid.Cols(); ++c) texts.push_back(grid.TextMatrix(row, c));
    return texts;
}

// Rows whose column 0 holds text.
inline int filled_rows(CMsflexgrid1& grid) {
    int count = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, 0).empty()) ++count;
    return count;
}

// The grid row of a member number in column 1; 0 when absent.
inline int row_of_member(CMsflexgrid1& grid, int number) {
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 1) == std::to_string(number)) return r;
    return 0;
}
