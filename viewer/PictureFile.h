// The window's picture as a file: what "Save Picture As…" writes, drawn and
// encoded by the writers the exporter renders with, so a saved picture is byte
// for byte what parallelprojektion-export makes of the same view.
#pragma once

#include "Figure.h"
#include "FigureRequest.h"
#include "Formats.h"

#include <QByteArray>
#include <QString>

#include <atomic>

#include <vector>

// The window saves PNG, SVG and PDF, written as the exporter writes them.
using TPictureFormat = TExportFormat;

struct TPictureFormatInfo {
    TPictureFormat Format;
    const char* Suffix; // without the dot: "png"
};

// The formats a picture can be saved in, the first one the default.
const std::vector<TPictureFormatInfo>& PictureFormats();
// The format a file name's suffix names (case-insensitive); false if none.
bool PictureFormatFromName(const QString& fileName, TPictureFormat& format);
const char* PictureSuffix(TPictureFormat format);

// Where a picture asked for under a name and a format goes. A name whose
// suffix is one of the formats' decides the format: the user wrote it. Any
// other name gets the format's suffix appended, as file dialogs do ("x.gif"
// as PNG becomes "x.gif.png"), so that no file's name says one format while
// it holds another. Note says so where name and format disagreed; it is
// empty where they agreed or the name had no suffix.
struct TPictureTarget {
    QString Path;
    TPictureFormat Format;
    QString Note;
};
TPictureTarget PictureTarget(const QString& path, TPictureFormat format);

// "parallelprojektion-az60-el20.png": the name suggested for a picture of
// these angles.
QString SuggestedPictureName(TViewAngles angles, TPictureFormat format);
// The same for the request: drawn by an axis cross, the name carries the
// projection's name ("parallelprojektion-cabinet.png") or its axes
// ("parallelprojektion-x210k0.5-y0k1-z90k1.png").
QString SuggestedPictureName(const TFigureView& request, TPictureFormat format);

// How a PDF is put on paper, as the exporter's --page, --fit, --scale and
// --caption put it: the print options of a figure request (Fit, Scale in
// millimetres per model unit, 0 fitted to the page; Caption) and the page.
// The defaults give the window's picture on a page of its size.
struct TPdfChoices {
    TPdfPage Page = TPdfPage::Picture;
    TPrintRequest Print;
};

// The file contents of the figure the request asks for (one view), made
// by PrepareFigures and the exporter's writers: the exporter's bytes for
// the same request. False, with a reason, if it could not be encoded or
// (a PDF with print options) does not fit its page at the scale. Needs a
// QGuiApplication (text).
bool RenderPictureFile(TPictureFormat format, const TFigureRequest& request, QByteArray& data,
                       QString& error, TPdfPage page = TPdfPage::Picture);

// Writes the file's contents whole or not at all; false with the reason. A
// FIFO that nobody reads is not waited for ("No reader"); one whose reader
// does not read is waited for until cancel is set (then the reason is
// empty). May run on any thread.
bool WritePictureFile(const QString& path, const QByteArray& data, QString& error,
                      const std::atomic<bool>* cancel = nullptr);

// Renders and writes the whole file or nothing; false with the reason.
bool SavePictureFile(const QString& path, TPictureFormat format, const TFigureRequest& request,
                     QString& error, TPdfPage page = TPdfPage::Picture);
