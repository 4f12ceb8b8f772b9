// Saving the picture through the exporter's writers.
#include "PictureFile.h"

#include "OutputFile.h"
#include "PictureExport.h"
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "SvgWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <string>

namespace {

TSvgFont CanvasSvgFont() {
    const QFont font = TQtCanvas::DefaultFont();
    TSvgFont svgFont;
    svgFont.Family = font.family().toStdString();
    svgFont.PixelSize = font.pixelSize();
    svgFont.Ascent = QFontMetrics(font).ascent();
    return svgFont;
}

// The picture's own calls, then the construction's over them.
void DrawRequest(TCanvas& canvas, const TPictureRequest& request) {
    DrawScene(canvas, kPictureWidth, kPictureHeight, request.Angles, request.Options);
    if (request.Construction)
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, request.Angles, request.Face,
                         request.Step);
}

bool RenderPng(const TPictureRequest& request, QByteArray& data) {
    QImage bitmap = NewPictureBitmap(kPictureWidth, kPictureHeight);
    if (!request.Construction && request.Options.Hidden == THiddenEdges::Shown) {
        // The exporter's own path, for the window's own picture.
        DrawPicture(bitmap, request.Angles);
        return EncodePng(bitmap, data);
    }
    {
        TQtCanvas canvas(bitmap);
        DrawScene(canvas, kPictureWidth, kPictureHeight, request.Angles, request.Options);
        canvas.Flush();
    }
    if (request.Construction) {
        // In colour, smoothed, over the grey picture: as the window shows it.
        QImage overlay(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        {
            TQtCanvas canvas(overlay);
            canvas.SetAntialiasing(true);
            DrawConstruction(canvas, kPictureWidth, kPictureHeight, request.Angles, request.Face,
                             request.Step);
        }
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, overlay);
    }
    return EncodePng(bitmap, data);
}

} // namespace

const std::vector<TPictureFormatInfo>& PictureFormats() {
    static const std::vector<TPictureFormatInfo> formats = {
        {TPictureFormat::Png, "png"},
        {TPictureFormat::Svg, "svg"},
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

bool RenderPictureFile(TPictureFormat format, const TPictureRequest& request, QByteArray& data,
                       QString& error) {
    data.clear();
    switch (format) {
    case TPictureFormat::Png:
        if (RenderPng(request, data))
            return true;
        error =
            QCoreApplication::translate("PictureFile", "The picture could not be encoded as PNG.");
        return false;
    case TPictureFormat::Svg: {
        TRecordingCanvas recording;
        DrawRequest(recording, request);
        std::string svg;
        AppendSvg(svg, kPictureWidth, kPictureHeight, recording.Calls(), CanvasSvgFont());
        data = QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
        return true;
    }
    }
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
