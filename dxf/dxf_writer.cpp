// The DXF writer's file: one atomic CP932 text file per export, written record by record,
// and the one emitter of group-code and value lines.
#include "dxf/dxf_writer.h"

#include "platform/text.h"

dxf_record& dxf_record::add(int code, std::string_view value) {
    return add_line(strprintf("%3d", code), value);
}

dxf_record& dxf_record::add_line(std::string_view code_line, std::string_view value) {
    bytes_ += utf8_to_cp932(code_line);
    bytes_ += "\r\n";
    bytes_ += utf8_to_cp932(value);
    bytes_ += "\r\n";
    return *this;
}

Cdxf_writer::Cdxf_writer() = default;

Cdxf_writer::~Cdxf_writer() = default;

bool Cdxf_writer::open(const fs::path& path) {
    m_file = std::make_unique<atomic_file>(path);
    if (!m_file->ok()) m_file.reset();
    return m_file != nullptr;
}

bool Cdxf_writer::is_open() const { return m_file != nullptr; }

bool Cdxf_writer::close() {
    if (!m_file) return false;
    const bool written = m_file->commit();
    m_file.reset();
    return written;
}

void Cdxf_writer::write_record(const dxf_record& record) {
    if (m_file) m_file->write_bytes(record.bytes());
}

void Cdxf_writer::begin_entities() {
    write_record(dxf_record().add(0, "SECTION").add(2, "ENTITIES"));
}

void Cdxf_writer::end_entities() { write_record(dxf_record().add(0, "ENDSEC").add(0, "EOF")); }
