// The keys beside the main window and what they do.
#include "Companions.h"

#include "Accessibility.h"
#include "HelpWindow.h"
#include "PdfOptionsDialog.h"
#include "PictureExtras.h"
#include "ProtocolWindow.h"
#include "Translations.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <optional>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The faces in the order C steps through them.
constexpr TFace kFaceCycle[] = {TFace::Top,    TFace::X100, TFace::Y100,
                                TFace::Bottom, TFace::X0,   TFace::Y0};

// Where the last picture was saved, and in which format.
const char* const kSettingsName = "parallelprojektion";

// Whether the settings files can be read without harm. Qt reads them whole
// as soon as they are opened: a FIFO there would hold the window for ever,
// and a value nested deep enough (a @Variant in a @Variant, ...) would run
// its reader out of stack. Ours hold two short values, so only regular
// files of at most 16 KiB are read; anything else is left alone and the
// save remembers nothing.
bool SettingsReadable() {
    constexpr long long kMaxSettingsBytes = 16 * 1024;
    const QString name = QLatin1String(kSettingsName);
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        // The folder Qt takes for the scope (QSettings::setPath may move it),
        // from the name of a file that no one keeps.
        const QString folder = QFileInfo(QSettings(QSettings::NativeFormat, scope,
                                                   QStringLiteral("parallelprojektion-where"))
                                             .fileName())
                                   .path();
        for (const QString& file :
             {folder + '/' + name + '/' + name + ".conf", folder + '/' + name + ".conf"}) {
            struct stat st;
            if (::stat(QFile::encodeName(file).constData(), &st) != 0)
                continue;
            if (!S_ISREG(st.st_mode) || st.st_size > kMaxSettingsBytes)
                return false;
        }
    }
    return true;
}

QString NameFilter(TPictureFormat format) {
    switch (format) {
    case TPictureFormat::Png:
        return TCompanions::tr("PNG image (*.png)");
    case TPictureFormat::Svg:
        return TCompanions::tr("SVG drawing (*.svg)");
    case TPictureFormat::Pdf:
        return TCompanions::tr("PDF document (*.pdf)");
    case TPictureFormat::Trace:
    case TPictureFormat::Gif:
        break; // not offered by the window
    }
    return QString();
}

// The folder a file was saved in, as the bytes of its name: a name that is
// not UTF-8 has no exact QString, and stored as one it would come back as
// another folder. The bytes come from the file system itself where the
// name Qt has for the folder leads to it.
QByteArray FolderToRemember(const QString& savedFile) {
    const QByteArray folder = QFile::encodeName(QFileInfo(savedFile).absolutePath());
    if (char* real = ::realpath(folder.constData(), nullptr)) {
        const QByteArray bytes(real);
        std::free(real);
        return bytes;
    }
    return folder;
}

// The folder to open the dialog in: a name Qt can hold as it is, or else
// the same folder under a name Qt can hold (its entry in /proc/self/fd,
// through a descriptor kept open for the purpose).
QString RememberedFolder(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QByteArray)
        return stored.toString(); // as an earlier version stored it
    const QByteArray bytes = stored.toByteArray();
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) == bytes)
        return name;
    static int held = -1;
    if (held >= 0)
        ::close(held);
    held = ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0)
        return QString();
    return QStringLiteral("/proc/self/fd/%1").arg(held);
}

} // namespace

TCompanions::TCompanions(TForm1* form) : QObject(form), form_(form) {
    AddAction({QKeySequence(Qt::Key_C)}, &TCompanions::NextFace);
    AddAction({QKeySequence(Qt::SHIFT | Qt::Key_C)}, &TCompanions::PreviousFace);
    AddAction({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
               QKeySequence(Qt::Key_Equal)},
              &TCompanions::NextStep);
    AddAction({QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)},
              &TCompanions::PreviousStep);
    AddAction({QKeySequence(Qt::Key_Escape)}, &TCompanions::ConstructionOff);
    AddAction({QKeySequence(Qt::Key_H)}, &TCompanions::ToggleHiddenEdges);
    AddAction(QKeySequence::keyBindings(QKeySequence::Save), &TCompanions::SavePictureAs);
    AddAction(QKeySequence::keyBindings(QKeySequence::Copy), &TCompanions::CopyPicture);
    AddAction({QKeySequence(Qt::Key_F2)}, &TCompanions::ToggleProtocol);
    AddAction(QKeySequence::keyBindings(QKeySequence::HelpContents), &TCompanions::ShowHelp);
}

QAction* TCompanions::AddAction(const QList<QKeySequence>& keys, void (TCompanions::*slot)()) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    form_->addAction(action);
    actions_.append(action);
    return action;
}

void TCompanions::NextFace() {
    TPictureExtras& extras = *form_->Extras;
    if (!extras.ConstructionShown()) {
        extras.ShowConstruction(kFaceCycle[0]);
        return;
    }
    const int face = static_cast<int>(extras.Face());
    if (face + 1 < kFaceCount)
        extras.ShowConstruction(kFaceCycle[face + 1]);
    else
        extras.HideConstruction();
}

void TCompanions::PreviousFace() {
    TPictureExtras& extras = *form_->Extras;
    if (!extras.ConstructionShown()) {
        extras.ShowConstruction(kFaceCycle[kFaceCount - 1]);
        return;
    }
    const int face = static_cast<int>(extras.Face());
    if (face > 0)
        extras.ShowConstruction(kFaceCycle[face - 1]);
    else
        extras.HideConstruction();
}

void TCompanions::NextStep() {
    TPictureExtras& extras = *form_->Extras;
    if (extras.ConstructionShown())
        extras.SetStep(extras.Step() + 1);
}

void TCompanions::PreviousStep() {
    TPictureExtras& extras = *form_->Extras;
    if (extras.ConstructionShown())
        extras.SetStep(extras.Step() - 1);
}

void TCompanions::ConstructionOff() { form_->Extras->HideConstruction(); }

void TCompanions::ToggleHiddenEdges() {
    TPictureExtras& extras = *form_->Extras;
    extras.SetHidden(extras.Hidden() == THiddenEdges::Dashed ? THiddenEdges::Shown
                                                             : THiddenEdges::Dashed);
}

TFigureView TCompanions::CurrentPicture() const {
    TFigureView request;
    request.Angles = AnglesFromSliders(form_->TrackBar1->Position(), form_->TrackBar2->Position());
    request.Options = form_->Extras->Options();
    return request;
}

TFigureRequest TCompanions::CurrentRequest(const TPrintRequest& print) const {
    TFigureRequest request = form_->Extras->Request();
    const TViewAngles angles =
        AnglesFromSliders(form_->TrackBar1->Position(), form_->TrackBar2->Position());
    request.Azimuths.assign(1, angles.Azimuth);
    request.Elevations.assign(1, angles.Elevation);
    request.Print = print;
    return request;
}

bool TCompanions::SavePicture(const QString& path, TPictureFormat format, bool quiet,
                              const TPdfChoices& pdf) {
    if (saving_)
        return false; // one save at a time
    // A reader that goes away (a FIFO, a pipe) must not end the window and
    // lose its state: the write fails with "Broken pipe" instead.
    ::signal(SIGPIPE, SIG_IGN);
    const TPictureTarget target = PictureTarget(path, format);
    QString error;
    // The paper, fit, scale and caption are a PDF's only.
    const TPdfChoices choices = target.Format == TExportFormat::Pdf ? pdf : TPdfChoices();
    QByteArray data;
    bool saved = RenderPictureFile(target.Format, CurrentRequest(choices.Print), data, error,
                                   choices.Page) &&
                 WriteInBackground(target.Path, data, error);
    if (saved) {
        if (!quiet && !target.Note.isEmpty())
            QMessageBox::information(DialogParent(), tr("Save Picture As"), target.Note);
        return true;
    }
    // Cancelled: nothing to report.
    if (!quiet && !error.isEmpty())
        QMessageBox::warning(DialogParent(), tr("Save Picture As"), error);
    return false;
}

bool TCompanions::WriteInBackground(const QString& path, const QByteArray& data,
                                    QString& error) {
    // The bytes go out on a thread of their own while the window goes on
    // drawing and taking input: a reader that is slow, or does not read at
    // all, holds up only the save, which a button cancels.
    saving_ = true;
    cancelSave_ = false;
    QEventLoop loop;
    bool written = false;
    QString reason;
    std::thread writer([&] {
        written = WritePictureFile(path, data, reason, &cancelSave_);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QProgressDialog progress(tr("Saving “%1”…").arg(QFileInfo(path).fileName()), tr("Cancel"), 0,
                             0, DialogParent());
    progress.setWindowTitle(tr("Save Picture As"));
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(500);
    connect(&progress, &QProgressDialog::canceled, this, &TCompanions::CancelSave);
    progress.setValue(0);
    loop.exec();
    writer.join();
    saving_ = false;
    error = reason;
    return written;
}

void TCompanions::CancelSave() { cancelSave_ = true; }

void TCompanions::SavePictureAs() {
    if (saving_)
        return;
    std::optional<QSettings> settings;
    if (SettingsReadable())
        settings.emplace(QLatin1String(kSettingsName), QLatin1String(kSettingsName));
    const auto setting = [&](const char* key) {
        return settings ? settings->value(QLatin1String(key)) : QVariant();
    };
    QString folder = RememberedFolder(setting("save/folder"));
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::currentPath();
    TPictureFormat format = PictureFormats().front().Format;
    PictureFormatFromName(QStringLiteral("x.") + setting("save/format").toString(), format);

    QStringList filters;
    for (const TPictureFormatInfo& info : PictureFormats())
        filters << NameFilter(info.Format);
    const TFigureView request = CurrentPicture();

    // Qt's own dialog on every desktop: the same keys everywhere.
    QFileDialog dialog(DialogParent(), tr("Save Picture As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The name written may have the format's suffix appended: the question
    // about replacing a file is asked below, about that name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(NameFilter(format));
    dialog.setDefaultSuffix(QLatin1String(PictureSuffix(format)));
    dialog.setDirectory(folder);
    dialog.selectFile(SuggestedPictureName(request, format));
    // Choosing another filter suggests the name again with its suffix.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        for (const TPictureFormatInfo& info : PictureFormats()) {
            if (NameFilter(info.Format) != filter)
                continue;
            dialog.setDefaultSuffix(QLatin1String(info.Suffix));
            dialog.selectFile(SuggestedPictureName(request, info.Format));
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().front();
    for (const TPictureFormatInfo& info : PictureFormats())
        if (NameFilter(info.Format) == dialog.selectedNameFilter())
            format = info.Format;
    // A name with another known suffix says what the user wants.
    PictureFormatFromName(path, format);
    const QString written = PictureTarget(path, format).Path;
    const QFileInfo existing(written);
    if (existing.exists() || existing.isSymLink()) {
        // Qt's own question, in Qt's own words and translations.
        const QString question =
            QCoreApplication::translate("QFileDialog",
                                        "%1 already exists.\nDo you want to replace it?")
                .arg(existing.fileName());
        if (QMessageBox::warning(DialogParent(), tr("Save Picture As"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    if (settings) {
        settings->setValue(QStringLiteral("save/folder"), FolderToRemember(path));
        settings->setValue(QStringLiteral("save/format"), QLatin1String(PictureSuffix(format)));
    }
    TPdfChoices pdf;
    if (format == TPictureFormat::Pdf) {
        // The paper, fit, scale and caption, as the exporter's options.
        TPdfOptionsDialog options(DialogParent(), pdfChoices_);
        if (options.exec() != QDialog::Accepted)
            return;
        pdf = pdfChoices_ = options.Choices();
    }
    SavePicture(path, format, false, pdf);
}

void TCompanions::CopyPicture() { QApplication::clipboard()->setImage(form_->Image1->Shown()); }

void TCompanions::ToggleProtocol() {
    if (protocol_ && protocol_->isVisible()) {
        protocol_->close();
        return;
    }
    if (!protocol_) {
        protocol_ = new TProtocolWindow(form_, actions_);
        connect(protocol_, &TProtocolWindow::SaveRequested, this, &TCompanions::SavePictureAs);
        connect(protocol_, &TProtocolWindow::CopyRequested, this, &TCompanions::CopyPicture);
    }
    protocol_->Open();
}

TProtocolWindow* TCompanions::Protocol() const { return protocol_; }

THelpWindow* TCompanions::Help() const { return help_; }

void TCompanions::ShowHelp() {
    if (!help_)
        help_ = new THelpWindow(form_);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

QWidget* TCompanions::DialogParent() const {
    QWidget* active = QApplication::activeWindow();
    return active ? active : form_;
}

TCompanions* InstallCompanions(TForm1* form) {
    if (auto* existing = form->findChild<TCompanions*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    InstallSystemTranslations();
    InstallAccessibility(form);
    return new TCompanions(form);
}

QPoint PlaceOnScreen(const QRect& frame, const QRect& room) {
    // The top-left corner first: the title bar and the form's top stay
    // reachable where the room is smaller than the frame.
    const int left = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int top = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    return QPoint(left, top);
}

namespace {

class TOnScreen : public QObject {
public:
    explicit TOnScreen(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show)
            // After the show, when the window manager has put its frame on.
            QTimer::singleShot(0, this, [this] {
                QScreen* screen = window_->screen();
                if (!screen)
                    return;
                const QRect frame = window_->frameGeometry();
                const QPoint to = PlaceOnScreen(frame, screen->availableGeometry());
                if (to != frame.topLeft())
                    window_->move(window_->pos() + (to - frame.topLeft()));
                window_->removeEventFilter(this);
            });
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void KeepOnScreen(QWidget* window) { window->installEventFilter(new TOnScreen(window)); }
