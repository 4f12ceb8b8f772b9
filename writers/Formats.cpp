// The formats' table.
#include "Formats.h"

// One table, built on the first call and kept for the rest of the run, answers lookups by value
// and by name with a linear scan, so references to its rows stay valid.
const std::vector<TFormatRow>& ExportFormats() {
    static const std::vector<TFormatRow> formats = {
        {TExportFormat::Png, "png", true, false, false},
        {TExportFormat::Svg, "svg", false, false, true},
        {TExportFormat::Trace, "trace", false, true, false},
        {TExportFormat::Pdf, "pdf", true, true, true},
        {TExportFormat::Gif, "gif", true, true, false},
    };
    return formats;
}

const TFormatRow& FormatRow(TExportFormat format) {
    for (const TFormatRow& row : ExportFormats())
        if (row.Format == format)
            return row;
    // A value without a row gets the first one, png, so the table's order matters here.
    return ExportFormats().front();
}

const char* FormatExtension(TExportFormat format) { return FormatRow(format).Name; }

bool ParseFormat(std::string_view name, TExportFormat& format) {
    for (const TFormatRow& row : ExportFormats())
        if (name == row.Name) {
            format = row.Format;
            return true;
        }
    // The caller's format is left as it was.
    return false;
}
