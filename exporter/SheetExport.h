// Sheets for class as one PDF: several fitted figures a page at one scale,
// each with its caption line (--sheet), or a set of tasks followed by
// their solutions (--exercises). Needs a QGuiApplication (text).
#pragma once

#include "ExportOptions.h"

#include <QByteArray>

#include <string>

// Lays out and draws the document the options ask for. Returns "" with the
// PDF's bytes (empty if it could not be encoded), or one line saying why
// the options cannot be laid out (a scale too large for the cells), before
// anything is drawn.
std::string BuildSheetDocument(const TExportOptions& options, QByteArray& pdf);
