/*
 * Provides the picture panel: a label inside a scroll area, with paste, file and clear buttons. A
 * picture comes from a stored blob, the clipboard or a file. Pasting, loading a file and clearing
 * all set the changed flag, while showStored does not. Clicking the picture switches between full
 * size with scroll bars and a fitted view, every change goes through render, and bytesToStore
 * turns the current picture back into bytes.
 */
#include "entries/ui/picture_panel.h"

#include "core/app_context.h"
#include "core/unit_labels.h"
#include "entries/entry_messages.h"
#include "entries/picture_reader.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kt {

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, and only a left-button release emits clicked.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

PicturePanel::PicturePanel(AppContext& ctx, const QString& fileFilter, QWidget* parent)
    : QWidget(parent),
      m_ctx(ctx),
      m_filter(fileFilter),
      ScrollBox1(new QScrollArea(this)),
      image2(new PictureView(this)),
      Button1(new QPushButton(this)),
      Button2(new QPushButton(this)),
      Button3(new QPushButton(this))
{
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    image2->setObjectName(QStringLiteral("image2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));

    image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(image2);
    // Not resizable, so the label keeps the size that render gives it and the scroll area scrolls
    // it instead of shrinking it.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setMinimumSize(screenScale(ctx.screen.width, 409), screenScale(ctx.screen.width, 137));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &PicturePanel::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &PicturePanel::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &PicturePanel::Button3Click);
    connect(image2, &PictureView::clicked, this, &PicturePanel::Image2Click);
    setTexts(ctx.english());
    render();
}

void PicturePanel::setTexts(bool english)
{
    image2->setToolTip(english ? QStringLiteral("Click on image to zoom in/out")
                               : QStringLiteral("Cliquez sur l'image pour l'agrandir/retrécir"));
    Button1->setText(english ? QStringLiteral("&Paste") : QStringLiteral("&Coller"));
    Button1->setToolTip(english ? QStringLiteral("Paste from clipboard") : QStringLiteral("Coller depuis le presse papier"));
    Button2->setText(english ? QStringLiteral("&File") : QStringLiteral("&Fichier"));
    Button2->setToolTip(english ? QStringLiteral("Attach image file") : QStringLiteral("Attacher un fichier image"));
    Button3->setText(english ? QStringLiteral("&Clear") : QStringLiteral("&Effacer"));
    Button3->setToolTip(english ? QStringLiteral("Clear image") : QStringLiteral("Effacer l'image"));
}

// Returns the kind that readPicture reports and leaves the changed flag as it was, so showing a
// stored picture alone is not a change.
int PicturePanel::showStored(const QByteArray& blob)
{
    const int kind = readPicture(blob, m_picture);
    render();
    return kind;
}

void PicturePanel::takePicture(const QImage& picture)
{
    m_picture = picture;
    m_changed = true;
    render();
}

void PicturePanel::Button1Click()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A clipboard without an image yields a null image, which brings a message and leaves the
    // current picture in place.
    const QImage pasted = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    if (pasted.isNull()) {
        m_ctx.message(7);
        return;
    }
    takePicture(pasted);
}

void PicturePanel::Button2Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), m_filter);
    // A cancelled dialog returns an empty path and does nothing. Only a file that fails to read
    // gets a message, naming the file without its folder.
    if (!path.isEmpty() && !loadFile(path))
        m_ctx.prompts.message(unreadablePictureMessage(QFileInfo(path).fileName(), m_ctx.english()));
}

bool PicturePanel::loadFile(const QString& path)
{
    QImageReader reader(path);
    // Auto-transform applies the image's stored orientation, so a rotated photo shows upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    takePicture(image);
    return true;
}

void PicturePanel::Button3Click()
{
    // Clearing sets the changed flag just as a new picture does, so an emptied panel reports as
    // changed.
    m_picture = QImage();
    m_changed = true;
    render();
}

void PicturePanel::Image2Click()
{
    m_fitted = !m_fitted;
    render();
}

QByteArray PicturePanel::bytesToStore() const { return bitmapFile(m_picture); }

void PicturePanel::render()
{
    // With no picture, the label is emptied and shrunk to one pixel, so the scroll area has
    // nothing to scroll.
    if (m_picture.isNull()) {
        image2->clear();
        image2->resize(1, 1);
        return;
    }
    if (m_fitted) {
        // Fitted: the whole picture in a fixed frame, proportions kept, nothing to scroll.
        const QSize frame(screenScale(m_ctx.screen.width, 385), screenScale(m_ctx.screen.width, 105));
        image2->setPixmap(QPixmap::fromImage(m_picture.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        image2->resize(frame);
        ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        // At full size, the label takes the picture's own size and scroll bars appear as needed;
        // for example, a 2000 by 1500 photo in a smaller box scrolls both ways.
        image2->setPixmap(QPixmap::fromImage(m_picture));
        image2->resize(m_picture.size());
        ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

}  // namespace kt
