#pragma once
// The About box: the banner, the product name, the version of the build, and the links to the maker's web
// address and feedback address (build settings; a link whose address is not set is not shown).
#include <QDialog>
#include <QString>

class QLabel;

namespace vx {

class AboutForm : public QDialog {
    Q_OBJECT
public:
    enum class Link { Web, Feedback };

    // The addresses default to the build's settings.
    explicit AboutForm(QWidget* parent = nullptr);
    AboutForm(QWidget* parent, const QString& webAddress, const QString& feedbackAddress);

    static QString BuildVersion();
    static QString BuiltWebAddress();
    static QString BuiltFeedbackAddress();

    // What the box shows: its version line and the words of a link.
    QString VersionText() const;
    QString LinkText(Link link) const;
    // Whether anything of a link's row (its caption, its link) is shown.
    bool ShowsRow(Link link) const;
    // A click on a link from the program, as the learner's would be.
    void ClickLink(Link link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* LinkLabel(Link link) const;
    void Open(Link link);

    QString feedbackAddress_;
    QLabel* productName_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* webCaption_ = nullptr;
    QLabel* webLink_ = nullptr;
    QLabel* feedbackCaption_ = nullptr;
    QLabel* feedbackLink_ = nullptr;
};

// The About button: the box placed over `over` (the lesson window), modal.
void ShowAbout(QWidget* over);

} // namespace vx
