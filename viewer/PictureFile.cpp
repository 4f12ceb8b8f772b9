// Saving the picture through the writers the exporter uses too.
#include "PictureFile.h"

#include "FigurePipeline.h"
#include "OutputFile.h"
#include "PictureExport.h"
#include "PrintLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

// Settles a picture's name and format, turns a figure request into encoded bytes and writes them
// to disk. PictureTarget decides path and format from the name the user gave; RenderPictureFile
// checks the print options, prepares the figure and encodes it; WritePictureFile puts the bytes in
// the file. SavePictureFile chains the last two, while a caller that wants to write on another
// thread calls them one by one. Failures come back as false with a translated message for the
// user.
const std::vector<TPictureFormatInfo>& PictureFormats() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TPictureFormatInfo> formats = {
        {TPictureFormat::Png, FormatExtension(TPictureFormat::Png)},
        {TPictureFormat::Svg, FormatExtension(TPictureFormat::Svg)},
        {TPictureFormat::Pdf, FormatExtension(TPictureFormat::Pdf)},
    };
    return formats;
}

const char* PictureSuffix(TPictureFormat format) { return FormatExtension(format); }

// Leaves format untouched when no suffix matches; PictureTarget relies on this to keep the format
// asked for.
bool PictureFormatFromName(const QString& fileName, TPictureFormat& format) {
    // Only the part after the last dot counts: "cube.v2.PNG" gives "png".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const TPictureFormatInfo& info : PictureFormats()) {
        if (suffix == QLatin1String(info.Suffix)) {
            format = info.Format;
            return true;
        }
    }
    return false;
}

TPictureTarget PictureTarget(const QString& path, TPictureFormat format) {
    // Starts from the request as given; the lookup below replaces the format only if the name
    // decides it.
    TPictureTarget target{path, format, QString()};
    if (PictureFormatFromName(path, target.Format)) {
        // "cube.svg" asked for as PNG keeps its path, is saved as SVG and gets the note; asked for
        // as SVG it gets none.
        if (target.Format != format)
            target.Note =
                QCoreApplication::translate("PictureFile",
                                            "The name “%1” ends in .%2: saved as %3, not as %4.")
                    .arg(QFileInfo(path).fileName(), QLatin1String(PictureSuffix(target.Format)),
                         QString::fromLatin1(PictureSuffix(target.Format)).toUpper(),
                         QString::fromLatin1(PictureSuffix(format)).toUpper());
        return target;
    }
    const QString suffix = QLatin1String(PictureSuffix(format));
    const bool hadSuffix = !QFileInfo(path).suffix().isEmpty();
    // A name that already ends in a dot gets no second one: "cube" and "cube." both become
    // "cube.png", and "cube.gif" becomes "cube.gif.png". The first two had no suffix and so bring
    // no note.
    target.Path = path + (path.endsWith(QLatin1Char('.')) ? suffix : QLatin1Char('.') + suffix);
    if (hadSuffix)
        target.Note =
            QCoreApplication::translate("PictureFile", "“%1” is no %2 name: saved as “%3”.")
                .arg(QFileInfo(path).fileName(), suffix.toUpper(),
                     QFileInfo(target.Path).fileName());
    return target;
}

QString SuggestedPictureName(TViewAngles angles, TPictureFormat format) {
    return QStringLiteral("parallelprojektion-az%1-el%2.%3")
        .arg(angles.Azimuth)
        .arg(angles.Elevation)
        .arg(QLatin1String(PictureSuffix(format)));
}

QString SuggestedPictureName(const TFigureView& request, TPictureFormat format) {
    // Without axes the view is orthogonal and its angles name it; past this line the optional
    // cross may be dereferenced.
    if (!request.Options.Axes)
        return SuggestedPictureName(request.Angles, format);
    const TAxisCross& cross = *request.Options.Axes;
    QString what;
    // A null name means the cross is none of the named projections, so its three angles and ratios
    // spell it out.
    if (const char* name = NamedProjectionName(cross)) {
        what = QLatin1String(name);
    } else {
        what = QStringLiteral("x%1k%2-y%3k%4-z%5k%6")
                   .arg(cross.X.Angle)
                   .arg(cross.X.Ratio)
                   .arg(cross.Y.Angle)
                   .arg(cross.Y.Ratio)
                   .arg(cross.Z.Angle)
                   .arg(cross.Z.Ratio);
    }
    return QStringLiteral("parallelprojektion-%1.%2")
        .arg(what, QLatin1String(PictureSuffix(format)));
}

// Checks run from the cheapest to the dearest, and each failure sets error and returns before data
// is touched; only the encoder's result is stored in data.
bool RenderPictureFile(TPictureFormat format, const TFigureRequest& request, QByteArray& data,
                       QString& error, TPdfPage page) {
    // The exporter's refusals of --caption and --scale.
    const TPrintRequest& print = request.Print;
    // An empty string stands for no problem. The text is checked only in Text mode, as it is not
    // used in the others.
    const std::string captionProblem =
        print.Caption.Mode == TCaptionMode::Text ? CheckCaption(print.Caption.Text) : std::string();
    if (!captionProblem.empty()) {
        error = QCoreApplication::translate("PictureFile", "The caption cannot be written: %1.")
                    .arg(QString::fromStdString(captionProblem));
        return false;
    }
    // A scale of 0 asks for the figure to be fitted to the page, so it is exempt from the range.
    if (print.Scale > 0 && !ScaleInRange(print.Scale)) {
        error = QCoreApplication::translate("PictureFile",
                                            "The scale %1 is out of range (%2 mm per unit).")
                    .arg(print.Scale)
                    .arg(QString::fromStdString(ScaleRange()));
        return false;
    }
    TFigureTarget target;
    target.Format = format;
    target.Page = page;
    TPreparedFigures figures;
    // An empty result means success. Otherwise the fields of figures tell which limit was hit, and
    // the branches below turn them into a message.
    if (!PrepareFigures(request, target, figures).empty()) {
        // A positive width marks a bitmap that is too large; it is tested first, because the
        // messages after it speak of a scale and a PDF page.
        if (figures.BitmapWidth > 0) {
            error = QCoreApplication::translate(
                        "PictureFile", "A bitmap of %1 × %2 pixels would be larger than the %3 "
                                       "million pixels a picture file may have; SVG or PDF "
                                       "hold the figure.")
                        .arg(figures.BitmapWidth)
                        .arg(figures.BitmapHeight)
                        .arg(kMaxBitmapPixels / 1e6);
            return false;
        }
        // A page of the picture's own size has no paper to name, so the limit given is the largest
        // page a PDF may have; for A4 or A5 the message names the paper.
        if (page == TPdfPage::Picture) {
            error = QCoreApplication::translate(
                        "PictureFile", "At the scale %1 the figure would be larger than %2 mm, "
                                       "the largest page a PDF allows; the largest scale that "
                                       "fits is %3.")
                        .arg(print.Scale)
                        .arg(kLargestPageMm)
                        .arg(figures.LargestScale);
            return false;
        }
        error = QCoreApplication::translate("PictureFile",
                                            "The figure does not fit on %1 at the scale %2; the "
                                            "largest scale that fits is %3.")
                    .arg(QLatin1String(PageName(page)))
                    .arg(print.Scale)
                    .arg(figures.LargestScale);
        return false;
    }
    // The request asks for one view, so the first prepared view is the whole picture.
    const TFigureView& view = figures.Views.front();
    data = RenderView(format, view.Angles, view.Options, page);
    if (!data.isEmpty())
        return true;
    // RenderView reports failure only by returning no bytes, so the message can name the format
    // but no cause.
    error = QCoreApplication::translate("PictureFile", "The picture could not be encoded as %1.")
                .arg(QString::fromLatin1(PictureSuffix(format)).toUpper());
    return false;
}

bool WritePictureFile(const QString& path, const QByteArray& data, QString& error,
                      const std::atomic<bool>* cancel) {
    std::string reason;
    // The writer takes the name as bytes, so the path is first encoded the way Qt encodes file
    // names for the system.
    if (WriteWholeFile(QFile::encodeName(path).toStdString(), data.constData(),
                       static_cast<std::size_t>(data.size()), reason, false, 0, cancel))
        return true;
    // Looked at only after the write has failed: a cancel that comes once the file is complete
    // still counts as success. The empty error lets the caller tell a cancelled write from a
    // failed one.
    if (cancel && *cancel) {
        error.clear();
        return false;
    }
    error = QCoreApplication::translate("PictureFile", "Cannot write “%1”.").arg(path);
    // The reason is text in the system's local encoding and is decoded as such before it joins the
    // translated sentence.
    if (!reason.empty())
        error += QLatin1Char(' ') + QString::fromLocal8Bit(reason.c_str());
    return false;
}

bool SavePictureFile(const QString& path, TPictureFormat format, const TFigureRequest& request,
                     QString& error, TPdfPage page) {
    QByteArray data;
    if (!RenderPictureFile(format, request, data, error, page))
        return false;
    // Passes no cancel flag, so a write that waits for a reader cannot be ended from here; a
    // caller that needs this renders and writes in two steps.
    return WritePictureFile(path, data, error);
}
