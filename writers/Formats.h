// The file formats a figure is written in, and the page of a PDF: the
// writers' own vocabulary, which the window and the exporter both speak.
#pragma once

#include <string_view>
#include <vector>

enum class TExportFormat { Png, Svg, Trace, Pdf, Gif };

struct TFormatRow {
    TExportFormat Format;
    const char* Name;   // the file suffix without the dot, and --format's word
    bool Binary;        // bytes no terminal should get
    bool OneFileSeries; // a series fits one file: views in a trace, PDF pages, GIF frames
    bool LineWidths;    // a vector format with line widths
};

// png, svg, trace, pdf, gif.
const std::vector<TFormatRow>& ExportFormats();
const TFormatRow& FormatRow(TExportFormat format);
// The file extension of a format, without the dot.
const char* FormatExtension(TExportFormat format);
// The format of a name in the table (exactly, lower case); false for any other.
bool ParseFormat(std::string_view name, TExportFormat& format);

// The page of a PDF: the picture's own size (673 x 561 pixels at 96 per
// inch), or the picture centred on an A4 or A5 page at a scale that fits.
enum class TPdfPage { Picture, A4, A5 };
