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
    // The addresses default to the build's settings.
    explicit AboutForm(QWidget* parent = nullptr);
    AboutForm(QWidget* parent, const QString& webAddress, const QString& feedbackAddress);

    static QString BuildVersion();
    static QString BuiltWebAddress();
    static QString BuiltFeedbackAddress();

    QLabel* ProductName = nullptr;
    QLabel* Subtitle = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* WebCaption = nullptr;
    QLabel* WebLink = nullptr;
    QLabel* FeedbackCaption = nullptr;
    QLabel* FeedbackLink = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString feedbackAddress_;
};

// The About button: the box placed over `over` (the lesson window), modal.
void ShowAbout(QWidget* over);

} // namespace vx
