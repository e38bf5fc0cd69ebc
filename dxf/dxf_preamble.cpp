// The fixed beginning of every DXF file: the HEADER section (with the code page, so that
// readers on any system decode the Japanese texts), the LTYPE, STYLE and LAYER tables and
// an empty BLOCKS section.
#include <string>
#include <vector>

#include "dxf/dxf_writer.h"
#include "platform/text.h"

namespace {

struct line_type_entry {
    const char* name;
    const char* description;
    const char* total;
    std::vector<const char*> elements;
};

// Descriptions of the ASCII patterns are 32 characters long.
const std::vector<line_type_entry>& line_types() {
    static const std::vector<line_type_entry> table = {
        {"CONTINUOUS", "実線", "0.0", {}},
        {"DASHED1", "--  --  --  --  --  --  --  --  ", "2.5", {"1.25", "-1.25"}},
        {"DASHED2", "----    ----    ----    ----    ", "5.0", {"2.5", "-2.5"}},
        {"DASHED3", "------  ------  ------  ------  ", "5.0", {"3.75", "-1.25"}},
        {"CENTER", "----- - ----- - ----- - ----- - ", "10.0", {"6.25", "-1.25", "1.25", "-1.25"}},
        {"CENTER2", "----------  --  ----------  --  ", "20.0", {"12.5", "-2.5", "2.5", "-2.5"}},
        {"PHANTOM1",
         "--- - - --- - - --- - - --- - - ",
         "10.0",
         {"3.25", "-1.25", "1.25", "-1.25", "1.25", "-1.25"}},
        {"PHANTOM2",
         "--------  -  -  --------  -  -  ",
         "20.0",
         {"10.0", "-2.5", "1.25", "-2.5", "1.25", "-2.5"}},
        {"DOT", "-   -   -   -   -   -   -   -   ", "2.5", {"0.625", "-1.875"}},
        {"DUMMY", "ダミー", "0.0", {}},
        {"RAND1", "ランダム線1", "10.0", {"1.0", "-2.0", "3.0", "-4.0"}},
        {"RAND2", "ランダム線2", "14.0", {"2.0", "-3.0", "4.0", "-5.0"}},
        {"RAND3", "ランダム線3", "18.0", {"3.0", "-4.0", "5.0", "-6.0"}},
        {"RAND4", "ランダム線4", "22.0", {"4.0", "-5.0", "6.0", "-7.0"}},
        {"RAND5", "ランダム線5", "26.0", {"5.0", "-6.0", "7.0", "-8.0"}},
        {"LONG1", "----------  --  ----------  --  ", "40.0", {"32.5", "-2.5", "2.5", "-2.5"}},
        {"LONG2",
         "--------  -  -  --------  -  -  ",
         "40.0",
         {"30.0", "-2.5", "1.25", "-2.5", "1.25", "-2.5"}},
        {"LONG3", "+++++++++++++++..+++++++++++++++", "40.0", {"37.5", "-2.5"}},
        {"LONG4", "+++++++++++++++..+++++++++++++++", "80.0", {"75.0", "-5.0"}},
        {"LONG5", "----------  --  ----------  --  ", "60.0", {"37.5", "-7.5", "7.5", "-7.5"}},
        {"dashed", "-------   -------------   ------", "7.5", {"6", "-1.5"}},
        {"dashed_spaced", "----        --------        ----", "12", {"6", "-6"}},
        {"long_dashed_dotted",
         "------------- --- --------------",
         "15.25",
         {"12", "-1.5", "0.25", "-1.5"}},
        {"long_dashed_double-dotted",
         "----------- --- --- ------------",
         "17",
         {"12", "-1.5", "0.25", "-1.5", "0.25", "-1.5"}},
        {"long_dashed_triplicate-dotted",
         "--------- --- --- --- ----------",
         "18.75",
         {"12", "-1.5", "0.25", "-1.5", "0.25", "-1.5", "0.25", "-1.5"}},
        {"dotted", "   -       -       -       -    ", "1.75", {"0.25", "-1.5"}},
        {"chain", "-------------- -- --------------", "18.5", {"12", "-1.5", "3.5", "-1.5"}},
        {"chain_double_dash",
         "------------ -- -- -------------",
         "23.5",
         {"12", "-1.5", "3.5", "-1.5", "3.5", "-1.5"}},
        {"dashed_dotted",
         "-----------     -     ----------",
         "9.25",
         {"6", "-1.5", "0.25", "-1.5"}},
        {"double-dashed_dotted",
         "------   -----------   -   -----",
         "16.75",
         {"6", "-1.5", "6", "-1.5", "0.25", "-1.5"}},
        {"dashed_double-dotted",
         "---------    -    -    ---------",
         "11",
         {"6", "-1.5", "0.25", "-1.5", "0.25", "-1.5"}},
        {"double-dashed_double-dotted",
         "-----   ---------   -   -   ----",
         "18.5",
         {"6", "-1.5", "6", "-1.5", "0.25", "-1.5", "0.25", "-1.5"}},
        {"dashed_triplicate-dotted",
         "-------    -    -    -    ------",
         "12.75",
         {"6", "-1.5", "0.25", "-1.5", "0.25", "-1.5", "0.25", "-1.5"}},
        {"double-dashed_triplicate-dotted",
         "-----  ---------  -  -  -  -----",
         "20.25",
         {"6", "-1.5", "6", "-1.5", "0.25", "-1.5", "0.25", "-1.5", "0.25", "-1.5"}},
        {"undefined", "--------------------------------", "0", {}},
    };
    return table;
}

// The first twenty line types write their integers in six characters, the others in five.
constexpr std::size_t wide_line_types = 20;

void write_header(Cdxf_writer& writer) {
    writer.write_record(dxf_record()
                            .add(0, "SECTION")
                            .add(2, "HEADER")
                            .add(9, "$ACADVER")
                            .add(1, "AC1009")
                            .add(9, "$DWGCODEPAGE")
                            .add(3, "ANSI_932")
                            .add(9, "$INSBASE")
                            .add(10, "0")
                            .add(20, "0")
                            .add(30, "0")
                            .add(9, "$EXTMIN")
                            .add(10, "0")
                            .add(20, "0")
                            .add(9, "$EXTMAX")
                            .add(10, "118800")
                            .add(20, "84000")
                            .add(9, "$LIMMIN")
                            .add(10, "0")
                            .add(20, "0")
                            .add(9, "$LIMMAX")
                            .add(10, "118800")
                            .add(20, "84000")
                            .add(9, "$LTSCALE")
                            .add(40, "200")
                            .add(0, "ENDSEC"));
}

void write_line_type_table(Cdxf_writer& writer) {
    const auto& table = line_types();
    dxf_record record;
    record.add(0, "TABLE").add(2, "LTYPE").add(70, strprintf("%6zu", table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const line_type_entry& t = table[i];
        const char* integer = i < wide_line_types ? "%6d" : "%5d";
        record.add(0, "LTYPE")
            .add(2, t.name)
            .add(70, strprintf(integer, 64))
            .add(3, t.description)
            .add(72, strprintf(integer, 65))
            .add(73, strprintf(integer, static_cast<int>(t.elements.size())))
            .add(40, t.total);
        for (const char* element : t.elements) record.add(49, element);
    }
    record.add(0, "ENDTAB");
    writer.write_record(record);
}

void write_style_table(Cdxf_writer& writer) {
    struct style {
        const char* handle;
        const char* name;
        const char* flags;
        const char* last_height;
    };
    const style styles[] = {{"10", "STANDARD", "     0", "0.2"},
                            {"26", "TATEGAKI", "    68", "1.0"}};
    dxf_record record;
    record.add(0, "TABLE")
        .add(2, "STYLE")
        .add(5, "3")
        .add(100, "AcDbSymbolTable")
        .add(70, "     2");
    for (const style& s : styles) {
        record.add(0, "STYLE")
            .add(5, s.handle)
            .add(100, "AcDbSymbolTableRecord")
            .add(100, "AcDbTextStyleTableRecord")
            .add(2, s.name)
            .add(70, s.flags)
            .add(40, "0.0")
            .add(41, "1.0")
            .add(50, "0.0")
            .add(71, "     0")
            .add(42, s.last_height)
            .add(3, "txt")
            .add(4, "bigfont.shx");
    }
    record.add(0, "ENDTAB");
    writer.write_record(record);
}

void write_layer_table(Cdxf_writer& writer) {
    const char* names[] = {"_0-1_", "_0-2_", "_0-3_", "_0-7_",   "_0-9_",
                           "_0-a_", "_0-c_", "_f-f_", "ADD_LINE"};
    dxf_record record;
    record.add(0, "TABLE").add(2, "LAYER").add(70, "    9");
    for (const char* name : names) {
        record.add(0, "LAYER").add(2, name).add(70, "   64").add(62, "    7").add(6, "CONTINUOUS");
    }
    record.add(0, "ENDTAB").add(0, "ENDSEC");
    writer.write_record(record);
}

}  // namespace

void write_dxf_preamble(Cdxf_writer& writer) {
    write_header(writer);
    writer.write_record(dxf_record().add(0, "SECTION").add(2, "TABLES"));
    write_line_type_table(writer);
    write_style_table(writer);
    write_layer_table(writer);
    writer.write_record(dxf_record().add(0, "SECTION").add(2, "BLOCKS").add(0, "ENDSEC"));
}
