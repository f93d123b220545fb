#pragma once
// The hidden start-up object: the single-instance guard, the installation-place check, the catalog dump and
// overrides, the translation choice, then the main routine. It carries the program icon and hands it, with
// its font for measuring label texts, to the window kit.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

namespace vx {

class StartupForm : public QWidget {
    Q_OBJECT

public:
    // The name of the per-user single-instance lock.
    static inline const QString kInstanceName = QStringLiteral("tr_t_5_mma");

    // `arguments`: the command line without the program name.
    explicit StartupForm(const QStringList& arguments = {});
    ~StartupForm() override;

    // The single-instance lock and the installation place. False when the program must end (the message has
    // been shown).
    bool Initialise();
    // The catalog dump, the overrides, the translation choice, the second instance guard, the shell library
    // check, then RunMain. False when the program must end.
    bool Load();

private:
    QString commandLine_;
};

// The start-up form of the run; one is made on first use where the program did not make one (tests).
StartupForm& TheStartupForm();

// The dump switch anywhere in the command line, case-sensitively, also inside a longer argument.
bool HasDumpSwitch(const QString& commandLine);
// TranslationChoice as a whole number; a text that is not one gives 0 (the first translation).
std::int32_t TranslationIndexFrom(const QString& text);
// The folder is an absolute path on a local, fixed, non-network disk.
bool IsOnFixedDisk(const QString& folder);
// Raises and activates the top-level window whose title equals `title` or, failing that, begins with it.
// False when there is none.
bool ActivateWindowByTitle(const QString& title);

} // namespace vx
