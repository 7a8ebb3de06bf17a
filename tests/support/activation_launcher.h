// The suites' launcher (activation_launcher.cpp) on a Wayland desktop, as a panel or a menu is to
// a user: it tells when the compositor gives or takes its focus, and hands out activation tokens.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>

class Launcher {
public:
    static inline const QString id = QStringLiteral("org.korvane.TestLauncher");

    explicit Launcher(const QProcessEnvironment& environment) {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KORVANE_ACTIVATION_LAUNCHER), {id});
    }
    ~Launcher() {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished();
    }

    // Waits for this line from the launcher; false when it never came.
    bool says(const QString& line) {
        return QTest::qWaitFor(
                   [&] {
                       while (process.canReadLine())
                           heard.append(QString::fromUtf8(process.readLine()).trimmed());
                       return heard.contains(line) || process.state() == QProcess::NotRunning;
                   },
                   30000) &&
               heard.removeOne(line);
    }

    // A token for starting the program of this app id; empty when the compositor gave none.
    QString token(const QString& appId) {
        process.write("token " + appId.toUtf8() + '\n');
        QString line;
        const bool answered = QTest::qWaitFor(
            [&] {
                if (!process.canReadLine())
                    return process.state() == QProcess::NotRunning;
                line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("token ")))
                    return true;
                heard.append(line);
                return false;
            },
            30000);
        return answered ? line.mid(6) : QString();
    }

private:
    QProcess process;
    QStringList heard;
};
