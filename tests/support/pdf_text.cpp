/*
 * Reads a PDF back as text and pictures through the pdftotext and pdfimages command-line tools.
 * readPdf runs pdftotext with -bbox-layout, streams its XML and builds pages, their lines and each
 * line's words with their boxes. PdfPage's lookups then search that line list by substring.
 * pdfImages runs pdfimages -list and turns each image row of its table into a page number, a pixel
 * size and a resolution. Both return an empty list when the tool fails, runs past a minute or
 * exits with an error.
 */
#include "tests/support/pdf_text.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace kt::test {

namespace {

// The xMin/yMin and xMax/yMax attributes become the top left and bottom right corners; a missing
// attribute reads as 0.
QRectF boxOf(const QXmlStreamAttributes& a)
{
    const double xMin = a.value(QLatin1String("xMin")).toDouble();
    const double yMin = a.value(QLatin1String("yMin")).toDouble();
    return QRectF(QPointF(xMin, yMin),
                  QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
}

}  // namespace

QStringList PdfPage::texts() const
{
    QStringList all;
    for (const PdfLine& line : lines)
        all << line.text;
    return all;
}

// Case-sensitive substring match in reading order: the first line containing the text wins, even
// when a later line equals it exactly.
const PdfLine* PdfPage::find(const QString& text) const
{
    for (const PdfLine& line : lines)
        if (line.text.contains(text))
            return &line;
    return nullptr;
}

QList<const PdfLine*> PdfPage::findAll(const QString& text) const
{
    QList<const PdfLine*> found;
    for (const PdfLine& line : lines)
        if (line.text.contains(text))
            found << &line;
    return found;
}

QList<PdfPage> readPdf(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QXmlStreamReader xml(process.readAllStandardOutput());
    QList<PdfPage> pages;
    // Only start elements count. A line before any page and a word before any line are dropped,
    // and elements with other names, such as the blocks around lines, are passed over.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("page")) {
            PdfPage page;
            page.size = QSizeF(xml.attributes().value(QLatin1String("width")).toDouble(),
                               xml.attributes().value(QLatin1String("height")).toDouble());
            pages << page;
        } else if (name == QLatin1String("line") && !pages.isEmpty()) {
            PdfLine line;
            line.box = boxOf(xml.attributes());
            pages.last().lines << line;
        } else if (name == QLatin1String("word") && !pages.isEmpty() && !pages.last().lines.isEmpty()) {
            PdfWord word;
            word.box = boxOf(xml.attributes());
            // readElementText reads up to the word's end element, so the loop resumes after it.
            word.text = xml.readElementText();
            PdfLine& line = pages.last().lines.last();
            line.words << word;
            // Words are joined by one blank: "Total" then "12,50" give "Total 12,50".
            line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
        }
    }
    return pages;
}

QList<PdfImage> pdfImages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QList<PdfImage> images;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    // Starts at the third line, past the heading shown above and the line under it.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // simplified collapses the runs of blanks that align the columns, so a split on one blank
        // gives one field per column; the empty last line yields a single field and is skipped.
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        // Rows of other types, such as soft masks, are left out; fields 12 and 13 are x-ppi and
        // y-ppi in the heading's order.
        if (f.size() < 14 || f[2] != "image")
            continue;
        images << PdfImage{f[0].toInt(), QSize(f[3].toInt(), f[4].toInt()), QSizeF(f[12].toDouble(), f[13].toDouble())};
    }
    return images;
}

}  // namespace kt::test
