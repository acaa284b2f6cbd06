/*
 * Builds a zip archive from a list of entries without touching the disk. libzip writes into a
 * growable memory buffer, closing the archive completes it, and the buffer is then reopened and
 * read out.
 */
#pragma once
#include <zip.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace BrixoTest {

// Writes zip archives in memory with libzip, hostile ones included: libzip
// stores any entry name it is given, and links as Unix mode bits.
class ZipMaker {
public:
    struct Entry {
        std::string name;
        std::string content;
        bool link = false;  // a symbolic link whose target is `content`
    };

    static std::vector<std::uint8_t> Make(const std::vector<Entry>& entries) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (!buffer) throw std::runtime_error("zip buffer");
        // Closing the archive gives up one reference to the buffer; this extra one keeps it alive
        // for reading, and zip_source_free drops it at the end.
        zip_source_keep(buffer);
        zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
        if (!archive) throw std::runtime_error("zip open");
        for (const Entry& entry : entries) {
            // The final 0 leaves the content owned by the caller. libzip reads it only in
            // zip_close, so `entries` must stay unchanged until then.
            zip_source_t* data = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) throw std::runtime_error("zip add " + entry.name);
            // Octal 0120777 is a Unix symbolic link with all permissions; zip keeps the mode in
            // the upper 16 bits of these attributes.
            if (entry.link)
                zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 0120777u << 16);
        }
        if (zip_close(archive) != 0) throw std::runtime_error("zip close");
        std::vector<std::uint8_t> bytes;
        zip_source_open(buffer);
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
        zip_source_free(buffer);
        return bytes;
    }

    static std::string MakeText(const std::vector<Entry>& entries) {
        const auto bytes = Make(entries);
        return {bytes.begin(), bytes.end()};
    }
};

}  // namespace BrixoTest
