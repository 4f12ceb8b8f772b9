// Reads the pen paths back out of a trace and out of an SVG document, so
// that tests can compare the two formats point by point.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

using TPath = std::vector<std::pair<int, int>>;

// Each moveto starts a path, each lineto extends the current one.
inline std::vector<TPath> TracePaths(const std::string& trace) {
    std::vector<TPath> paths;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        int x = 0;
        int y = 0;
        words >> word;
        // Other words, such as view or text, are skipped, and so is a lineto before the first
        // moveto, which has no path to extend.
        if (word == "moveto" && words >> x >> y)
            paths.push_back({{x, y}});
        else if (word == "lineto" && words >> x >> y && !paths.empty())
            paths.back().push_back({x, y});
    }
    return paths;
}

struct TSvgContent {
    QString error;            // empty when well-formed and an SVG 1.1 root
    std::vector<TPath> paths; // <polyline> and <line>, in document order
    // Each polyline or line adds one path, so the two counts sum to the size of paths.
    int polylines = 0;
    int lines = 0;
    int rects = 0;
    QStringList texts;
};

inline TSvgContent ReadSvg(const QByteArray& document) {
    TSvgContent svg;
    QXmlStreamReader xml(document);
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        // Only the first element is judged as the root; a wrong one sets the error, but the rest
        // is still read.
        if (root) {
            root = false;
            if (xml.name() != QLatin1String("svg") ||
                xml.namespaceUri() != QLatin1String("http://www.w3.org/2000/svg") ||
                attributes.value("version") != QLatin1String("1.1"))
                svg.error = "root is not an SVG 1.1 <svg> element";
        }
        // A missing attribute or one that is not a whole number reads as 0.
        const auto number = [&](const char* name) { return attributes.value(name).toInt(); };
        if (xml.name() == QLatin1String("polyline")) {
            ++svg.polylines;
            TPath path;
            // Empty parts are skipped, or a doubled space would add a point (0, 0).
            const QStringList points =
                attributes.value("points").toString().split(' ', Qt::SkipEmptyParts);
            for (const QString& point : points) {
                // "127,370" becomes (127, 370); value() yields an empty string for a missing half,
                // which reads as 0.
                const QStringList xy = point.split(',');
                path.push_back({xy.value(0).toInt(), xy.value(1).toInt()});
            }
            svg.paths.push_back(path);
        } else if (xml.name() == QLatin1String("line")) {
            ++svg.lines;
            // Two points, the same path that a moveto and one lineto give in TracePaths, so the
            // two results compare equal.
            svg.paths.push_back({{number("x1"), number("y1")}, {number("x2"), number("y2")}});
        } else if (xml.name() == QLatin1String("rect")) {
            ++svg.rects;
        } else if (xml.name() == QLatin1String("text")) {
            // This moves the reader on to the closing tag; a child element inside the text raises
            // a reader error, reported below.
            svg.texts << xml.readElementText();
        }
    }
    // The loop also ends at a parse error, so it is asked for here; it replaces a root error, and
    // paths then hold only what came before it.
    if (xml.hasError())
        svg.error = xml.errorString() + " at line " + QString::number(xml.lineNumber());
    return svg;
}
