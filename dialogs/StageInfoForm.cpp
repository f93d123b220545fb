/*
 * Shows the info dialog for a lesson stage. It has an icon, a title, a text and a note, plus check
 * boxes for showing the dialog on entry and, on the last stage only, a contour option. ContentFor
 * picks the catalog texts by stage, intro sub-step and whether work has started. SetContent puts
 * them into the labels, fitting the title to titlePoints_. showEvent loads both check boxes from
 * the stage options and ContourOption each time the dialog is shown, and their clicks write back
 * at once. ShowStageInfo runs the required order: construct, set the title points, set the
 * content, place, exec.
 */
#include "StageInfoForm.h"

#include "dialogs/DialogLook.h"
#include "platform/KeyboardLayouts.h"
#include "practice/LessonStages.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "text/FixedNames.h"
#include "voice/ContourOption.h"
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

// Indexed by the clamped stage. kStageTexts is indexed by stage - 1, because the intro stage takes
// its text from IntroText instead.
constexpr Message<0> kTitles[] = {texts::InfoTitleStage1, texts::InfoTitleStage2, texts::InfoTitleStage3,
                                  texts::InfoTitleStage4, texts::InfoTitleStage5};
constexpr Message<0> kStageTexts[] = {texts::InfoStage2, texts::InfoStage3, texts::InfoStage4,
                                      texts::InfoStage5}; // stages 1 to 4
constexpr Message<0> kNotes[] = {texts::NoteStage1, texts::NoteStage2, texts::NoteStage3, texts::NoteStage4,
                                 texts::NoteStage5};
// The last stage gets the contour row and never the start hint.
constexpr int kLastStage = kSpeakingStage;
// Twips added to the client height for the last stage, and the contour check box's offset below
// the entry check box.
constexpr int kContourRow = 420;

// A white box with a rounded grey border of two pixels.
QFrame* WhiteBox(QWidget* parent, int radius)
{
    auto* box = new QFrame(parent);
    // The object name limits the style sheet selector to this frame, so no other widget picks up
    // the border. A radius of 0 gives square corners, as on the text panel.
    box->setObjectName(QStringLiteral("whiteBox"));
    box->setStyleSheet(
        QStringLiteral("QFrame#whiteBox { background: white; border: 2px solid #808080; border-radius: %1px; }")
            .arg(radius));
    return box;
}

// Stage 0 by sub-step; the sub-step 1 text names the word.
QString IntroText(int step, const QString& word)
{
    // Step 3 chooses its text by whether switching to the Russian layout fails. Every step from 4
    // up gets the done text.
    switch (step) {
    case 0: return LabelText(texts::InfoIntro);
    case 1: return LabelText(texts::InfoIntroPhrase, word);
    case 2: return LabelText(texts::InfoIntroTranslation);
    case 3:
        return LabelText(LayoutSwitchFails(platform::kRussianLayout) ? texts::InfoIntroGapNoSwitch
                                                                     : texts::InfoIntroGap);
    default: return LabelText(texts::InfoIntroDone);
    }
}

// The stage options flag of a stage's show-on-entry choice.
int EntryFlag(int stage)
{
    // Stage 0 uses flag 1, stage 3 uses flag 4.
    return stage + 1;
}

} // namespace

StageInfoForm::Content StageInfoForm::ContentFor(int stage, int introStep, bool workStarted, const QString& bottomLine)
{
    Content content;
    // Out-of-range stages are clamped: 9 shows the last stage, -1 shows the intro.
    stage = std::clamp(stage, kIntroStage, kLastStage);
    content.icon = QStringLiteral(":/pictures/stage-%1.svg").arg(stage);
    content.title = LabelText(kTitles[stage]);
    if (stage == kIntroStage) {
        // An introStep past the end shows the last sub-step's text.
        const int step = std::clamp(introStep, 0, kIntroSubSteps - 1);
        content.text = IntroText(step, bottomLine);
        // Only the first two intro sub-steps carry a note. The later ones leave the note empty.
        content.note = step <= 1 ? LabelText(kNotes[0]) : QString();
    } else {
        content.text = LabelText(kStageTexts[stage - 1]);
        // On the typing stage, the note changes when switching to the English layout fails.
        content.note = stage == kTypingStage && LayoutSwitchFails(platform::kEnglishLayout)
                           ? LabelText(texts::NoteStage4NoSwitch)
                           : LabelText(kNotes[stage]);
    }
    // The hint is checked against the raw introStep, not the clamped step. Stage 2 with work not
    // started gets the hint. The intro at introStep 2 gets none, and so does introStep -1,
    // although its text is that of step 0.
    const bool hint = !workStarted && stage != kLastStage && !(stage == kIntroStage && introStep != 0);
    if (hint)
        content.text += QStringLiteral("\n\n") + LabelText(texts::InfoStartHint);
    return content;
}

QString StageInfoForm::HelpDocument(int stage)
{
    // The help file name is numbered from 1: stage 0 opens document 1 in the program folder.
    return ProgramFolder() + FixedName(Fixed::StageHelpDocument).arg(stage + 1);
}

StageInfoForm::StageInfoForm(int stage, StageOptions* options, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), stage_(stage), options_(options)
{
    InitPictures();
    setFont(DialogFont(false));
    // Design size 7830 x 3900 twips with its frame; this is the client area. Stage 4 has a row more.
    SetFixedClientTwips(this, 7740, stage == kLastStage ? 3840 + kContourRow : 3840);

    QFrame* iconBox = WhiteBox(this, 6);
    SetTwipsGeometry(iconBox, 60, 60, 612, 462);
    icon_ = new PictureControl(this);
    icon_->SetStretch(true);
    SetTwipsGeometry(icon_, 120, 105, 492, 372);
    icon_->setToolTip(texts::StageIconTip());
    icon_->setAccessibleName(texts::StageIconTip());

    QFrame* titleBox = WhiteBox(this, 6);
    SetTwipsGeometry(titleBox, 732, 60, 6948, 462);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    // A fixed starting font. SetContent then fits the title text with titlePoints_.
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    QPalette navy = title_->palette();
    navy.setColor(QPalette::WindowText, WindowsColour(0x800000));
    title_->setPalette(navy);
    SetTwipsGeometry(title_, 774, 123, 6864, 336);

    QFrame* panel = WhiteBox(this, 0);
    SetTwipsGeometry(panel, 60, 588, 7620, 2712);
    heading_ = new QLabel(this);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(DialogFont());
    heading_->setAlignment(Qt::AlignCenter);
    QPalette grey = heading_->palette();
    grey.setColor(QPalette::WindowText, WindowsColour(0x404040));
    heading_->setPalette(grey);
    SetTwipsGeometry(heading_, 150, 660, 7440, 255);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(text_, 150, 900, 7440, 1620);
    auto* separator = new LineWidget(this);
    separator->SetEnds(60, 2542, 7680, 2542);
    separator->SetColour(Qt::black);
    noteMark_ = new QLabel(this);
    noteMark_->setTextFormat(Qt::PlainText);
    noteMark_->setFont(DialogFont());
    QPalette red = noteMark_->palette();
    red.setColor(QPalette::WindowText, WindowsColour(0x0000FF));
    noteMark_->setPalette(red);
    SetTwipsGeometry(noteMark_, 150, 2610, 750, 255);
    note_ = new QLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(note_, 798, 2610, 6792, 648);

    showOnEntryCheck_ = new QCheckBox(this);
    showOnEntryCheck_->setFont(DialogFont());
    SetTwipsGeometry(showOnEntryCheck_, 90, 3375, 4110, 420);
    helpButton_ = new QPushButton(this);
    SetTwipsGeometry(helpButton_, 5040, 3420, 1428, 330);
    // The only caption not taken from the catalog.
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    SetTwipsGeometry(okButton_, 6612, 3420, 1068, 330);
    // No default button: the dialog can open on entering a stage, and an Enter still held from the lesson
    // must not close it. A focused button takes Space.
    for (QPushButton* button : {helpButton_, okButton_})
        button->setAutoDefault(false);
    // On the other stages contourCheck_ stays null, which Has(Control::ContourOption) reports.
    if (stage == kLastStage) {
        contourCheck_ = new QCheckBox(this);
        contourCheck_->setFont(DialogFont());
        SetTwipsGeometry(contourCheck_, 90, 3375 + kContourRow, 6000, 420);
        // Written at once, not on OK. The focus then returns to OK, as it does after the entry
        // check box.
        connect(contourCheck_, &QCheckBox::clicked, this, [this] {
            ContourOption::Set(contourCheck_->isChecked());
            okButton_->setFocus();
        });
    }
    // Row by row; OK, where the check boxes send the focus, has it on opening.
    setTabOrder(showOnEntryCheck_, helpButton_);
    setTabOrder(helpButton_, okButton_);
    if (contourCheck_)
        setTabOrder(okButton_, contourCheck_);
    // OK has the focus on opening, so Space on a freshly shown dialog closes it.
    okButton_->setFocus();
    connect(showOnEntryCheck_, &QCheckBox::clicked, this, &StageInfoForm::ShowOnEntryClicked);
    connect(helpButton_, &QPushButton::clicked, this, &StageInfoForm::OpenHelp);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    FitFormToDisplay(this);
    setFixedSize(size());
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
    title_->setAccessibleName(texts::A11yStageInfoTitle());
    text_->setAccessibleName(texts::A11yStageInfoText());
    note_->setAccessibleName(texts::A11yStageInfoNote());
    setWindowTitle(texts::StageInfoTitle());
    helpButton_->setText(texts::StageInfoHelp());
    heading_->setText(LabelText(texts::StageInfoWhatToDo));
    if (contourCheck_)
        contourCheck_->setText(texts::VoiceContourOption());
    noteMark_->setText(LabelText(texts::StageInfoTip));
    SetHandCursor(helpButton_);
    SetHandCursor(okButton_);
    SnapButtons(this);
}

// Uses titlePoints_, so the title points must be set first, as ShowStageInfo does.
void StageInfoForm::SetContent(const Content& content)
{
    icon_->SetPicture(content.icon);
    title_->setText(content.title);
    // The stage's texts change with the stage: named by what they are, described by what they say.
    title_->setAccessibleDescription(content.title);
    FitLabelText(title_, titlePoints_);
    text_->setText(content.text);
    text_->setAccessibleDescription(content.text);
    note_->setText(content.note);
    note_->setAccessibleDescription(content.note);
}

QString StageInfoForm::ShownText() const
{
    return text_->text();
}

// Returns null for ContourOption when the check box is absent. Caption, Checked, Click and Place
// need Has to be true first.
QAbstractButton* StageInfoForm::ButtonOf(Control control) const
{
    switch (control) {
    case Control::ShowOnEntry: return showOnEntryCheck_;
    case Control::ContourOption: return contourCheck_;
    case Control::Help: return helpButton_;
    case Control::Ok: break;
    }
    return okButton_;
}

bool StageInfoForm::Has(Control control) const
{
    return ButtonOf(control) != nullptr;
}

QString StageInfoForm::Caption(Control control) const
{
    return ButtonOf(control)->text();
}

bool StageInfoForm::Checked(Control control) const
{
    return ButtonOf(control)->isChecked();
}

void StageInfoForm::Click(Control control)
{
    ButtonOf(control)->click();
}

QRect StageInfoForm::Place(Control control) const
{
    // The geometry is relative to the dialog, in pixels after FitFormToDisplay.
    return ButtonOf(control)->geometry();
}

void StageInfoForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloaded on every show. setChecked emits no clicked, so loading never writes a flag.
    showOnEntryCheck_->setChecked(options_ && options_->FlagOn(EntryFlag(stage_)));
    // The intro stage gets its own wording. Other stages are numbered from 1: stage 2 shows 3.
    showOnEntryCheck_->setText(stage_ == 0 ? texts::StageInfoEveryStep()
                                           : texts::StageInfoOnEntry(static_cast<std::int16_t>(stage_ + 1)));
    if (contourCheck_)
        contourCheck_->setChecked(ContourOption::On());
}

void StageInfoForm::ShowOnEntryClicked()
{
    // Without options the click only moves the focus to OK.
    if (options_) {
        if (showOnEntryCheck_->isChecked())
            options_->SetFlag(EntryFlag(stage_));
        else
            options_->ClearFlag(EntryFlag(stage_));
    }
    okButton_->setFocus();
}

void StageInfoForm::OpenHelp()
{
    OpenDocument(HelpDocument(stage_));
}

void StageInfoForm::keyPressEvent(QKeyEvent* event)
{
    // F1 and Esc act when released.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) {
        // Accepted and dropped, so QDialog's own Esc handling on press never rejects. The release
        // below acts instead.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StageInfoForm::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are ignored, so a held F1 opens the help only once.
    if (!event->isAutoRepeat() && event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    if (!event->isAutoRepeat() && event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void ShowStageInfo(QWidget* over, StageOptions* options, double titlePoints, int stage, int introStep, bool workStarted,
                   const QString& bottomLine)
{
    // The dialog lives on the stack: exec blocks and the form ends with this call.
    StageInfoForm form(stage, options, over);
    form.SetTitlePoints(titlePoints);
    form.SetContent(StageInfoForm::ContentFor(stage, introStep, workStarted, bottomLine));
    PlaceOverLessonWindow(&form);
    form.exec();
    // After the intro stage's info, the window it was shown over is activated again.
    if (stage == kIntroStage && over)
        over->activateWindow();
}

bool StageInfoOpensOnEntry(const StageOptions* options, int stage)
{
    // Reads the same flag the entry check box writes for that stage. No options means never.
    return options && options->FlagOn(EntryFlag(stage));
}

} // namespace vx
