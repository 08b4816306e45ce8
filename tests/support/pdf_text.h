#pragma once
// A PDF read back with pdftotext -bbox-layout: its pages, their lines and words with their
// boxes in points from the top left corner of the page.

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kt::test {

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfLine {
    QString text;  // the words joined by blanks
    QRectF box;
    QList<PdfWord> words;
};

struct PdfPage {
    QSizeF size;  // points
    QList<PdfLine> lines;

    QStringList texts() const;
    // The first line holding text, nullptr when none does.
    const PdfLine* find(const QString& text) const;
    // Every line holding text.
    QList<const PdfLine*> findAll(const QString& text) const;
};

// The pages of the PDF file; empty when pdftotext could not read it.
QList<PdfPage> readPdf(const QString& path);

// A picture of a PDF page as pdfimages -list reports it.
struct PdfImage {
    int page = 0;      // from 1
    QSize pixels;
    QSizeF ppi;        // pixels per inch as placed on the page
};

// The pictures of the PDF file (soft masks left out); empty when pdfimages could not read it.
QList<PdfImage> pdfImages(const QString& path);

}  // namespace kt::test
