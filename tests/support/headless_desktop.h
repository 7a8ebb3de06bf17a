// What the suites' headless desktops (KWin, GNOME Shell) share: a home and a runtime folder of
// their own that the compositor and its helpers see, the Wayland clients that a suite starts on
// it, and pictures of its output.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class HeadlessDesktop {
public:
    static inline const QSize outputSize{1280, 800};

    virtual ~HeadlessDesktop() = default;
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    QString displaySocket() const { return runtime.filePath(socketName); }

    // What a native Wayland client of this desktop sees: its socket, and a runtime folder.
    QProcessEnvironment clientEnvironment(const QString& clientRuntime = {}) const {
        QProcessEnvironment client = QProcessEnvironment::systemEnvironment();
        client.remove(QStringLiteral("DISPLAY"));
        client.remove(QStringLiteral("QT_QPA_PLATFORM"));
        client.insert(QStringLiteral("WAYLAND_DISPLAY"), displaySocket());
        client.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        client.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                      clientRuntime.isEmpty() ? runtime.path() : clientRuntime);
        return client;
    }

    // Starts a Wayland client and waits until the compositor lists a window of its app id;
    // false if it never does.
    bool startClient(const QString& program, const QString& appId) {
        auto& client = clients.emplace_back(std::make_unique<QProcess>());
        client->setProcessEnvironment(clientEnvironment());
        client->start(program, {});
        return QTest::qWaitFor([&] { return !windowOf(appId).isEmpty(); }, 30000);
    }

    // The compositor's record of the first window of an app id: its "x", "y", "width",
    // "height" (its frame, which is the client's own area when the compositor draws no
    // decoration), "active" and "caption"; empty when it has none.
    virtual QJsonObject windowOf(const QString& appId) = 0;

    // The app id of the window that the compositor holds active; empty when none is.
    virtual QString activeApplication() = 0;

    // The whole output as the compositor composites it; a null image when it refused.
    virtual QImage screenshot() = 0;

    // The output once two pictures in a row are the same; a null image when it keeps changing.
    QImage stillScreenshot() {
        QImage previous = screenshot();
        QImage now;
        return QTest::qWaitFor(
                   [&] {
                       now = screenshot();
                       const bool same = !now.isNull() && now == previous;
                       previous = now;
                       return same;
                   },
                   30000)
                   ? now
                   : QImage();
    }

protected:
    explicit HeadlessDesktop(QString socketName) : socketName(std::move(socketName)) {
        QDir(home.path()).mkpath(QStringLiteral(".config"));
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_CACHE_HOME", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }

    // The clients go before their compositor does.
    void stopClients() {
        for (auto& client : clients) {
            client->kill();
            client->waitForFinished();
        }
        clients.clear();
    }

    // SIGTERM, then SIGKILL when it lingers; how it ended does not matter.
    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }

    // A file below the home folder, made with its folders.
    bool writeHomeFile(const QString& relative, const QByteArray& content,
                       QIODevice::OpenMode mode = QIODevice::WriteOnly) {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(mode) && file.write(content) == content.size();
    }

    // A copy of a folder below the home folder.
    bool copyIntoHome(const QString& folder, const QString& relative) {
        const QString target = home.filePath(relative);
        return QDir().mkpath(target) &&
               QProcess::execute(QStringLiteral("cp"),
                                 {QStringLiteral("-r"), folder + QStringLiteral("/."), target}) ==
                   0;
    }

    static QString jsonList(const QStringList& texts) {
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
    }

    // A text as a JavaScript string literal.
    static QString jsonText(const QString& text) { return jsonList({text}).mid(1).chopped(1); }

    const QString socketName;
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> clients;
};
