// Saving the picture through the exporter's render routine.
#include "PictureFile.h"

#include "OutputFile.h"
#include "PictureExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace {

TExportFormat ExportFormat(TPictureFormat format) {
    switch (format) {
    case TPictureFormat::Png:
        return TExportFormat::Png;
    case TPictureFormat::Svg:
        return TExportFormat::Svg;
    case TPictureFormat::Pdf:
        return TExportFormat::Pdf;
    }
    return TExportFormat::Png;
}

} // namespace

const std::vector<TPictureFormatInfo>& PictureFormats() {
    static const std::vector<TPictureFormatInfo> formats = {
        {TPictureFormat::Png, "png"},
        {TPictureFormat::Svg, "svg"},
        {TPictureFormat::Pdf, "pdf"},
    };
    return formats;
}

const char* PictureSuffix(TPictureFormat format) {
    for (const TPictureFormatInfo& info : PictureFormats())
        if (info.Format == format)
            return info.Suffix;
    return "";
}

bool PictureFormatFromName(const QString& fileName, TPictureFormat& format) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const TPictureFormatInfo& info : PictureFormats()) {
        if (suffix == QLatin1String(info.Suffix)) {
            format = info.Format;
            return true;
        }
    }
    return false;
}

QString SuggestedPictureName(TViewAngles angles, TPictureFormat format) {
    return QStringLiteral("parallelprojektion-az%1-el%2.%3")
        .arg(angles.Azimuth)
        .arg(angles.Elevation)
        .arg(QLatin1String(PictureSuffix(format)));
}

QString SuggestedPictureName(const TPictureRequest& request, TPictureFormat format) {
    if (!request.Options.Axes)
        return SuggestedPictureName(request.Angles, format);
    const TAxisCross& cross = *request.Options.Axes;
    QString what;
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

bool RenderPictureFile(TPictureFormat format, const TPictureRequest& request, QByteArray& data,
                       QString& error) {
    data = RenderView(ExportFormat(format), request.Angles, request.Options);
    if (!data.isEmpty())
        return true;
    error = QCoreApplication::translate("PictureFile", "The picture could not be encoded as %1.")
                .arg(QString::fromLatin1(PictureSuffix(format)).toUpper());
    return false;
}

bool SavePictureFile(const QString& path, TPictureFormat format, const TPictureRequest& request,
                     QString& error) {
    QByteArray data;
    if (!RenderPictureFile(format, request, data, error))
        return false;
    std::string reason;
    if (WriteWholeFile(QFile::encodeName(path).toStdString(), data.constData(),
                       static_cast<std::size_t>(data.size()), reason))
        return true;
    error = QCoreApplication::translate("PictureFile", "Cannot write “%1”.").arg(path);
    if (!reason.empty())
        error += QLatin1Char(' ') + QString::fromLocal8Bit(reason.c_str());
    return false;
}
