// korvanectl export, import and reset: whole profile files, as the window's profile menu moves
// them. Nothing is sent to the keyboard.
#include "ctl/ctl_command.h"
#include "ctl/ctl_context.h"
#include "settings/profile_number.h"
#include "settings/profile_transfer.h"
#include "settings/settings_file.h"
#include "settings/settings_paths.h"
#include "settings/stored_file.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

// Returns the profile as an index for `profileSettings`: the first positional word must be a
// number from `ProfileNumber::first` to `ProfileNumber::last`, and `words` is the exact count of
// positional words the command takes. For "export 3 out.pf", `words` is 2 and 3 becomes the index
// of the third profile. On failure it writes the message to `*error`, which must not be null, and
// returns nothing.
std::optional<int> profileArgument(const CtlArguments& arguments, const QString& command, int words,
                                   QString* error) {
    if (arguments.positional.size() != words) {
        *error =
            QStringLiteral("%1: usage: korvanectl %2").arg(command, findCtlCommand(command)->usage);
        return std::nullopt;
    }
    const std::optional<int> number =
        parseNumber(arguments.positional.first(), ProfileNumber::first, ProfileNumber::last);
    if (!number) {
        *error = QStringLiteral("%1: '%2' is no profile; valid: 1 to 6")
                     .arg(command, arguments.positional.first());
        return std::nullopt;
    }
    return ProfileNumber::toIndex(*number);
}

// The JSON part of a result: the profile as the user numbers it (1 to 6) and the file that was
// written or read.
QJsonObject moved(int profile, const QString& file) {
    return {{QStringLiteral("profile"), ProfileNumber::fromIndex(profile)},
            {QStringLiteral("file"), file}};
}

CtlResult runExport(CtlContext& context, const CtlArguments& arguments) {
    QString error;
    const std::optional<int> profile =
        profileArgument(arguments, QStringLiteral("export"), 2, &error);
    if (!profile)
        return CtlResult::badArgument(error);
    // The messages report the path in this form.
    const QString target = context.userFile(arguments.positional[1]);
    // This is checked before anything is read, so an existing target always ends the command
    // untouched and counts as a bad argument rather than a failure.
    if (QFileInfo::exists(target))
        return CtlResult::badArgument(
            QStringLiteral("export: %1 exists; an export never replaces a file").arg(target));
    // A profile that nothing has stored yet has no file to copy: say so, not that the target failed.
    SettingsFile& settings = *context.profileSettings()[*profile];
    // Syncing first lets what is still pending reach the file before its existence is checked and
    // it is copied.
    settings.sync();
    if (!QFileInfo::exists(settings.fileName()))
        return CtlResult::fail(ExitStatus::Failed,
                               QStringLiteral("export: profile %1 has never been saved; there is "
                                              "nothing to export")
                                   .arg(ProfileNumber::fromIndex(*profile)));
    ProfileTransfer::exportProfile(settings, target);
    // The export returns no status, so success is judged by the target existing afterwards.
    if (!QFileInfo::exists(target))
        return CtlResult::fail(ExitStatus::Failed,
                               QStringLiteral("export: cannot write %1").arg(target));
    return CtlResult::ok(QStringLiteral("profile %1 exported to %2")
                             .arg(ProfileNumber::fromIndex(*profile))
                             .arg(target),
                         moved(*profile, target));
}

CtlResult runImport(CtlContext& context, const CtlArguments& arguments) {
    QString error;
    const std::optional<int> profile =
        profileArgument(arguments, QStringLiteral("import"), 2, &error);
    if (!profile)
        return CtlResult::badArgument(error);
    const QString source = context.userFile(arguments.positional[1]);
    // A directory or an unreadable file is a bad argument; only a copy that fails after this check
    // counts as a failure.
    if (!QFileInfo(source).isFile() || !QFileInfo(source).isReadable())
        return CtlResult::badArgument(QStringLiteral("import: cannot read %1").arg(source));
    // A source too large for a profile file is not read: the profile stays as it was.
    if (!ProfileTransfer::replaceProfile(context.profileSettings(), *profile, source))
        return CtlResult::fail(ExitStatus::Failed,
                               QStringLiteral("import: profile %1 kept as it was: cannot copy %2")
                                   .arg(ProfileNumber::fromIndex(*profile))
                                   .arg(source));
    return CtlResult::ok(QStringLiteral("profile %1 imported from %2")
                             .arg(ProfileNumber::fromIndex(*profile))
                             .arg(source),
                         moved(*profile, source));
}

CtlResult runReset(CtlContext& context, const CtlArguments& arguments) {
    QString error;
    const std::optional<int> profile =
        profileArgument(arguments, QStringLiteral("reset"), 1, &error);
    if (!profile)
        return CtlResult::badArgument(error);
    // A reset is an import whose source is the default profile file.
    const QString source = SettingsPaths::defaultProfileFile();
    // A missing default profile is a failure, not a bad argument, because the user gave only a
    // valid number.
    if (!StoredFile::isRegularFile(source))
        return CtlResult::fail(ExitStatus::Failed,
                               QStringLiteral("reset: the default profile %1 cannot be read")
                                   .arg(QFileInfo(source).absoluteFilePath()));
    if (!ProfileTransfer::replaceProfile(context.profileSettings(), *profile, source))
        return CtlResult::fail(
            ExitStatus::Failed,
            QStringLiteral("reset: profile %1 kept as it was: the default profile cannot be read")
                .arg(ProfileNumber::fromIndex(*profile)));
    // Unlike export and import, the JSON names only the profile, because the user gave no file.
    return CtlResult::ok(
        QStringLiteral("profile %1 reset").arg(ProfileNumber::fromIndex(*profile)),
        QJsonObject{{QStringLiteral("profile"), ProfileNumber::fromIndex(*profile)}});
}

// The profile, then a file name, which the shell completes itself.
QStringList completeProfileFile(const QStringList& words) {
    // Numbers are offered only while the first word is typed: with words {"2"}, the numbers 1 to 6
    // are matched against "2". For the second word the list is empty, which leaves the file name
    // to the shell.
    return words.size() == 1
               ? completionsFor(numberWords(ProfileNumber::first, ProfileNumber::last),
                                words.last())
               : QStringList();
}

// The leading space joins this text to the help sentences it is appended to, for import and reset
// only.
const QString keyboardUntouched = QStringLiteral(
    " Only the file changes: the keyboard takes the profile's settings when they are applied "
    "(the window's pages, korvanectl lighting, backlight or key).");

} // namespace

const CtlCommand& exportCommand() {
    // Built once on the first call and returned by reference, so every lookup sees the same
    // object.
    static const CtlCommand command{
        QStringLiteral("export"),
        QStringLiteral("export <1-6> <file.pf>"),
        QStringLiteral("copy a profile's file to a file"),
        QStringLiteral("Copies the profile's file, as the window's profile menu saves it. An "
                       "existing file is never replaced."),
        {},
        &runExport,
        &completeProfileFile};
    return command;
}

const CtlCommand& importCommand() {
    // The usage here is what `profileArgument` prints when the count of words is wrong.
    static const CtlCommand command{
        QStringLiteral("import"),
        QStringLiteral("import <1-6> <file.pf>"),
        QStringLiteral("replace a profile's file by a copy of a file"),
        QStringLiteral("Replaces the profile's file in one step: when the copy cannot be made, the "
                       "old file stays.") +
            keyboardUntouched,
        {},
        &runImport,
        &completeProfileFile};
    return command;
}

const CtlCommand& resetCommand() {
    // Reset's usage has a single word, matching the count of 1 that `runReset` passes.
    static const CtlCommand command{
        QStringLiteral("reset"),
        QStringLiteral("reset <1-6>"),
        QStringLiteral("replace a profile's file by the default profile"),
        QStringLiteral("Replaces the profile's file by the default profile in one step.") +
            keyboardUntouched,
        {},
        &runReset,
        &completeProfileFile};
    return command;
}
