// korvane-service on a private session bus, with the virtual keyboard behind it (--demo), reached
// as a user or a script reaches it: gdbus and busctl calls, korvanectl, a tray host's menu calls.
// What the service sends and stores is compared with what korvanectl on its own sends and stores,
// which the korvanectl suites compare with the window's pages.
#include "../ctl/ctl_world.h"
#include "bus_tools.h"
#include "private_session_bus.h"
#include "service/dbus_menu_types.h"
#include "service/keyboard_service_client.h"
#include "service/service_error.h"
#include "service/service_names.h"
#include "service_process.h"
#include "service_sandbox.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>

namespace {

// The working folder at the start of the run, which must hold modules/setting/HWDef.bin. init
// returns to it before each test, and korvanectlAlone returns to it after each CtlWorld run.
QString shippedFolder;

// What korvanectl alone sends and stores for `arguments`, on a keyboard at profile 0.
struct Reference {
    // The reports korvanectl sent. They are compared entry by entry with
    // ServiceProcess::setTraffic.
    QList<WireReport> traffic;
    // The settings files korvanectl left, keyed by paths such as "modules/setting/p1.bin", the
    // names serviceProfileFiles also uses.
    CtlWorld::Files files;
};

// Builds a fresh CtlWorld from the shipped folder for each call, so one reference never sees
// another's switch.
Reference korvanectlAlone(const QStringList& arguments) {
    CtlWorld world(shippedFolder, {});
    const CtlWorld::CtlRun run = world.runCtl(arguments);
    QDir::setCurrent(shippedFolder);
    // A failed run only warns. The caller's comparison then shows the difference instead of this
    // helper stopping the test.
    if (run.status != 0)
        qWarning() << "korvanectl" << arguments << "failed:" << run.err;
    return {world.setTraffic(), world.settingsFiles()};
}

// The service's profile files by the names CtlWorld gives them.
CtlWorld::Files serviceProfileFiles() {
    CtlWorld::Files files;
    // Profile file n is keyed as p(n+1), so n = 4 gives "modules/setting/p5.bin". Files that do
    // not exist are left out, so the map compares only what is on disk.
    for (int n = 0; n < 6; ++n) {
        if (QFile::exists(ServiceSandbox::profileFile(n)))
            files.insert(QStringLiteral("modules/setting/p%1.bin").arg(n + 1),
                         ServiceSandbox::read(ServiceSandbox::profileFile(n)));
    }
    return files;
}

// Polls `condition` every 20 ms, spinning the event loop in between, until it holds or more than
// `milliseconds` have passed. The condition is checked before the clock, so it gets a last check
// even after the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Asks the session bus whether any connection holds the service's well-known name. The reply
// converts to false when the query itself fails.
bool nameIsOwned() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(ServiceNames::busName);
}

// Calls a member of the demo interface through gdbus with no arguments. It returns an empty string
// on exit status 0, otherwise gdbus's error text, so callers compare with QString() to assert
// success.
QString demoCall(const QString& member) {
    const ToolRun run = gdbusCall(ServiceNames::demoInterface + QLatin1Char('.') + member, {});
    return run.status == 0 ? QString() : run.err;
}

// The apConfig.bin of the sandbox with the language entry set to `index` (0 CHINESE (CN),
// 1 CHINESE (TW), 2 ENGLISH).
bool chooseLanguage(int index) {
    // Reads the default apConfigD.bin and writes the edited copy as apConfig.bin, so every call
    // starts from the same defaults.
    QByteArray config = ServiceSandbox::read(
        ServiceSandbox::path(QStringLiteral("bin/modules/setting/apConfigD.bin")));
    // Matches only a "3=" that begins a line after a newline. When no such entry exists, nothing
    // is written and the caller's QVERIFY fails.
    const qsizetype line = config.indexOf("\n3=");
    if (line < 0)
        return false;
    const qsizetype end = config.indexOf('\n', line + 1);
    // Replaces the text from that newline up to the next one. For index 0, "\n3=2" becomes
    // "\n3=0".
    config.replace(line, end - line, "\n3=" + QByteArray::number(index));
    return ServiceSandbox::write(
        ServiceSandbox::path(QStringLiteral("bin/modules/setting/apConfig.bin")), config);
}

// The interface's methods, properties and signals with their argument types, from
// introspection XML: "method SwitchProfile u:in", "property Connected b read", …
QStringList interfaceMembers(const QString& xml, const QString& interface) {
    // Flattens one interface of introspection XML into sorted strings. For example, <method
    // name="X"><arg type="u" direction="in"/></method> becomes "method X u:in". An arg with no
    // direction attribute is labelled "out", for methods as well as signals.
    QXmlStreamReader reader(xml);
    QStringList members;
    QString current;
    // True only between the start and end tags of the interface named `interface`. Members of any
    // other interface are skipped.
    bool inside = false;
    // Appends the member being built. It runs when the next member starts and at the end of the
    // interface, so the last member is kept too.
    const auto finish = [&] {
        if (!current.isEmpty())
            members.append(current);
        current.clear();
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Read for every token. For end tags and text, the attributes are empty and none of the
        // branches below use them.
        const QString tag = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (token == QXmlStreamReader::StartElement && tag == QLatin1String("interface")) {
            inside = attributes.value(QStringLiteral("name")) == interface;
        } else if (token == QXmlStreamReader::EndElement && tag == QLatin1String("interface")) {
            finish();
            inside = false;
        } else if (inside && token == QXmlStreamReader::StartElement &&
                   (tag == QLatin1String("method") || tag == QLatin1String("signal") ||
                    tag == QLatin1String("property"))) {
            finish();
            current = tag + QLatin1Char(' ') + attributes.value(QStringLiteral("name")).toString();
            // Properties carry their type and access, giving "property Connected b read".
            if (tag == QLatin1String("property"))
                current += QLatin1Char(' ') + attributes.value(QStringLiteral("type")).toString() +
                           QLatin1Char(' ') + attributes.value(QStringLiteral("access")).toString();
        } else if (inside && token == QXmlStreamReader::StartElement &&
                   tag == QLatin1String("arg")) {
            const QString direction = attributes.value(QStringLiteral("direction")).toString();
            current += QLatin1Char(' ') + attributes.value(QStringLiteral("type")).toString() +
                       QLatin1Char(':') + (direction.isEmpty() ? QStringLiteral("out") : direction);
        }
    }
    // On malformed XML the result is a one-entry list naming the parser's error. That list can
    // equal no expected list, and QVERIFY2 prints it.
    if (reader.hasError())
        return {QStringLiteral("unreadable: ") + reader.errorString()};
    // Sorting makes the comparison independent of the order in which the XML lists its members.
    members.sort();
    return members;
}

// Calls GetLayout with parent id 0, recursion depth -1 (the whole tree) and no property filter.
// The reply is (revision, layout), and only the layout is decoded.
DBusMenuLayoutItem menuLayout() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        ServiceNames::busName, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
        QStringLiteral("GetLayout"));
    call << 0 << -1 << QStringList();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    // Any other reply, such as an error, gives an item with no children. Callers indexing children
    // must expect that.
    if (reply.arguments().size() != 2)
        return {};
    return qdbus_cast<DBusMenuLayoutItem>(reply.arguments()[1].value<QDBusArgument>());
}

// The file the tray menu's "Start at login" entry writes inside the sandbox's config folder, and
// removes again on a second click.
QString autostartEntry() {
    return ServiceSandbox::path(
        QStringLiteral("config/autostart/org.korvane.Keyboard.Service.desktop"));
}

} // namespace

// A tray host as KDE's panel is one: it owns org.kde.StatusNotifierWatcher and takes the items
// that register with it.
class FakeTrayHost : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    // The name sent with each registration, in arrival order. A duplicate registration appears
    // twice.
    QStringList items;

public slots:
    // Exported as a D-Bus method by ExportAllSlots when the object is registered. Its name must
    // stay as the watcher interface spells it.
    void RegisterStatusNotifierItem(const QString& service) { items.append(service); }
};

// What a host hears of the menu's entries after it has read them: ItemsPropertiesUpdated.
class MenuUpdatesRecorder : public QObject {
    Q_OBJECT

public:
    // Subscribes to the service's /MenuBar signal on the session bus. Only signals emitted after
    // construction are recorded.
    MenuUpdatesRecorder() {
        QDBusConnection::sessionBus().connect(ServiceNames::busName, QStringLiteral("/MenuBar"),
                                              QStringLiteral("com.canonical.dbusmenu"),
                                              QStringLiteral("ItemsPropertiesUpdated"), this,
                                              SLOT(record(QDBusMessage)));
    }

    // The first argument of each signal, the changed properties per item id. The signal's second
    // argument, the removed properties, is not kept.
    QList<DBusMenuItemPropertiesList> updates;

private slots:
    void record(const QDBusMessage& message) {
        // A signal without arguments yields an empty list rather than a crash, because value(0)
        // returns an empty variant.
        updates.append(qdbus_cast<DBusMenuItemPropertiesList>(
            message.arguments().value(0).value<QDBusArgument>()));
    }
};

class TestService : public QObject {
    Q_OBJECT

private slots:
    // Runs once. Later tests rely on the shipped folder, the registered menu types and the bus's
    // activation environment set here.
    void initTestCase() {
        shippedFolder = QDir::currentPath();
        QVERIFY(QFile::exists(QStringLiteral("modules/setting/HWDef.bin")));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no private session bus");
        // Needed before qdbus_cast can decode the menu's layout and property-list structures.
        registerDBusMenuTypes();
        // Registers the a{ss} type, so the map below can be sent as the argument of
        // UpdateActivationEnvironment.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        // A service that the bus starts sees the sandbox's folders too.
        QDBusMessage update = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
        QMap<QString, QString> variables;
        const QProcessEnvironment environment = ServiceSandbox::environment();
        // Copies the sandbox's runtime folder, config folder and logging rules into the bus's
        // activation environment. A service started through its service file then uses the
        // sandbox's files and writes the same log lines as one started by ServiceProcess.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "QT_LOGGING_RULES"})
            variables.insert(QLatin1String(name), environment.value(QLatin1String(name)));
        update << QVariant::fromValue(variables);
        QCOMPARE(QDBusConnection::sessionBus().call(update).type(), QDBusMessage::ReplyMessage);
    }

    // Runs before every test. It refuses to continue when a service from the last test still holds
    // the name, then rebuilds the sandbox from the shipped folder.
    void init() {
        QDir::setCurrent(shippedFolder);
        QVERIFY(!nameIsOwned());
        QVERIFY(ServiceSandbox::prepare(shippedFolder));
    }

    void cleanup() {
        // A service the bus started is stopped as systemd would stop it.
        const QDBusReply<uint> pid =
            QDBusConnection::sessionBus().interface()->servicePid(ServiceNames::busName);
        // The bus knows a process id only while some process owns the name. When none does, there
        // is nothing to stop.
        if (!pid.isValid())
            return;
        ::kill(pid_t(pid.value()), SIGTERM);
        // It stores the demo keyboard after it has left the bus: the next test's sandbox must
        // not get that.
        QVERIFY(waitFor([&] { return ::kill(pid_t(pid.value()), 0) != 0; }));
    }

    void aCallStartsTheServiceThroughItsServiceFile() {
        QVERIFY(!nameIsOwned());
        // The name is not owned yet, so this Properties.Get makes the bus start the service from
        // its service file.
        const ToolRun run =
            gdbusCall(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                      {ServiceNames::keyboardInterface, QStringLiteral("Firmware")});
        QCOMPARE(run.err, QString());
        // gdbus prints the reply as a GVariant tuple holding the variant.
        QCOMPARE(run.out.trimmed(), QStringLiteral("(<'1.05'>,)"));
        QVERIFY(nameIsOwned());
        // Its switch is kept by the demo keyboard through SIGTERM and a new start.
        QCOMPARE(keyboardCall(QStringLiteral("SwitchProfile"), {QStringLiteral("4")}).status, 0);
        const QDBusReply<uint> pid =
            QDBusConnection::sessionBus().interface()->servicePid(ServiceNames::busName);
        QVERIFY(pid.isValid());
        QCOMPARE(::kill(pid_t(pid.value()), SIGTERM), 0);
        // The name is released first, then the process exits. Waiting for both keeps the next call
        // from reaching the old process.
        QVERIFY(waitFor([] { return !nameIsOwned(); }));
        QVERIFY(waitFor([&] { return ::kill(pid_t(pid.value()), 0) != 0; }));
        // With the name free again, keyboardProperty's call starts a new service, which reads the
        // profile from the demo keyboard.
        QCOMPARE(keyboardProperty(QStringLiteral("CurrentProfile")), QVariant(4u));
    }

    void everyPropertyReadsAsAScriptReadsIt() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // GetAll is printed as one GVariant dictionary. Each expected entry is looked for as text,
        // including its type annotation such as "uint32 1".
        const ToolRun all = gdbusCall(QStringLiteral("org.freedesktop.DBus.Properties.GetAll"),
                                      {ServiceNames::keyboardInterface});
        QCOMPARE(all.status, 0);
        for (const char* expected :
             {"'Connected': <true>", "'Firmware': <'1.05'>", "'CurrentProfile': <uint32 1>",
              "'KeyboardMode': <'standard'>"})
            QVERIFY2(all.out.contains(QLatin1String(expected)), qPrintable(all.out));
        const ToolRun one =
            runTool(QStringLiteral("busctl"),
                    {QStringLiteral("--user"), QStringLiteral("get-property"),
                     ServiceNames::busName, ServiceNames::objectPath,
                     ServiceNames::keyboardInterface, QStringLiteral("CurrentProfile")});
        // busctl prints the type signature before the value.
        QCOMPARE(one.out.trimmed(), QStringLiteral("u 1"));
    }

    void aSwitchedProfileReachesTheWireAndTheSignals() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        KeyboardServiceClient client;
        // The client's signal reports the profile zero-based, while the bus property is one-based.
        // Profile 3 arrives as 2.
        QSignalSpy switched(&client, &KeyboardServiceClient::profileSwitched);
        PropertiesRecorder recorder;
        // Clears what the service sent at start, so only this call's reports are compared.
        service.forgetWire();

        const ToolRun run = keyboardCall(QStringLiteral("SwitchProfile"), {QStringLiteral("3")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out.trimmed(), QStringLiteral("()"));
        // The reference comes from a fresh korvanectl world, so the two sequences must match
        // report for report.
        QCOMPARE(service.setTraffic(), korvanectlAlone({"profile", "3"}).traffic);
        QVERIFY(!service.setTraffic().isEmpty());
        // wait only counts a signal that arrives after it starts. The size check accepts one that
        // was already delivered.
        QVERIFY(switched.wait(5000) || switched.size() == 1);
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched.first().first().toInt(), 2);
        QCOMPARE(recorder.changes.size(), 1);
        QCOMPARE(recorder.changes.first(),
                 (QVariantMap{{QStringLiteral("CurrentProfile"), QVariant(3u)}}));
        QCOMPARE(keyboardProperty(QStringLiteral("CurrentProfile")), QVariant(3u));

        // The profile it already has: nothing on the wire, no signal.
        service.forgetWire();
        QCOMPARE(keyboardCall(QStringLiteral("SwitchProfile"), {QStringLiteral("3")}).status, 0);
        QVERIFY(service.setTraffic().isEmpty());
        // Gives a late signal 200 ms to show up before asserting that none came.
        QTest::qWait(200);
        QCOMPARE(switched.size(), 1);
    }

    void lightingAsThePagesApplyIt_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("korvanectl");
        // Each row pairs a bus call, with options as a GVariant dictionary, with the korvanectl
        // words it must equal. Names are matched without regard to case ("WAVE" against "wave"),
        // and the effect "user define 3" becomes three words.
        QTest::newRow("breathing")
            << "SetLighting"
            << QStringList{"breathing", "{'speed': <4>, 'brightness': <7>, 'color': <'red'>}"}
            << QStringList{"lighting",     "breathing", "--speed", "4",
                           "--brightness", "7",         "--color", "red"};
        QTest::newRow("a picture, options by number")
            << "SetLighting" << QStringList{"user define 3", "{'color': <7>, 'brightness': <2>}"}
            << QStringList{"lighting", "user", "define",       "3",
                           "--color",  "loop", "--brightness", "2"};
        QTest::newRow("wave with a direction")
            << "SetLighting" << QStringList{"WAVE", "{'direction': <'left'>}"}
            << QStringList{"lighting", "wave", "--direction", "left"};
        QTest::newRow("back lighting")
            << "SetBackLighting"
            << QStringList{"marquee", "{'speed': <0>, 'brightness': <3>, 'color': <'loop'>}"}
            << QStringList{"backlight",    "marquee", "--speed", "0",
                           "--brightness", "3",       "--color", "loop"};
    }

    void lightingAsThePagesApplyIt() {
        QFETCH(QString, method);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, korvanectl);
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // The client is parented to the test object, so it lives until the run ends, not just this
        // row.
        QSignalSpy fileChanged(new KeyboardServiceClient(QDBusConnection::sessionBus(), this),
                               &KeyboardServiceClient::profileFileChanged);
        service.forgetWire();
        const ToolRun run = keyboardCall(method, arguments);
        QCOMPARE(run.err, QString());
        const Reference alone = korvanectlAlone(korvanectl);
        QVERIFY(!alone.traffic.isEmpty());
        QCOMPARE(service.setTraffic(), alone.traffic);
        // The service must store the same profile files as korvanectl alone, not only send the
        // same reports.
        QCOMPARE(serviceProfileFiles(), alone.files);
        QVERIFY(fileChanged.wait(5000) || fileChanged.size() == 1);
        // The signal gives the zero-based index of the file written: 0, the file of profile 1, at
        // which the service starts.
        QCOMPARE(fileChanged.first().first().toInt(), 0);
    }

    void profileFilesMoveAsTheProfileMenuMovesThem() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        QSignalSpy fileChanged(new KeyboardServiceClient(QDBusConnection::sessionBus(), this),
                               &KeyboardServiceClient::profileFileChanged);
        const QString imported = ServiceSandbox::path(QStringLiteral("in.pf"));
        // A small profile file, so the import can be compared byte for byte.
        QVERIFY(ServiceSandbox::write(imported, "[color]\nbackLedType=4, 5, 6, 7, 0\n"));
        service.forgetWire();

        // Profile 5 is stored in profileFile(4), and its change signal carries 4.
        QCOMPARE(keyboardCall(QStringLiteral("ImportProfile"), {QStringLiteral("5"), imported}).err,
                 QString());
        QCOMPARE(ServiceSandbox::read(ServiceSandbox::profileFile(4)),
                 ServiceSandbox::read(imported));
        QVERIFY(fileChanged.wait(5000) || !fileChanged.isEmpty());
        // takeFirst removes the import's signal, so the wait after the reset checks the reset's
        // own signal.
        QCOMPARE(fileChanged.takeFirst().first().toInt(), 4);

        const QString exported = ServiceSandbox::path(QStringLiteral("out.pf"));
        QCOMPARE(keyboardCall(QStringLiteral("ExportProfile"), {QStringLiteral("5"), exported}).err,
                 QString());
        QCOMPARE(ServiceSandbox::read(exported), ServiceSandbox::read(imported));

        QCOMPARE(keyboardCall(QStringLiteral("ResetProfile"), {QStringLiteral("5")}).err,
                 QString());
        // A reset copies the default pD.bin over the profile's file.
        QCOMPARE(ServiceSandbox::read(ServiceSandbox::profileFile(4)),
                 ServiceSandbox::read(
                     ServiceSandbox::path(QStringLiteral("bin/modules/setting/pD.bin"))));
        QVERIFY(fileChanged.wait(5000) || !fileChanged.isEmpty());
        QCOMPARE(fileChanged.takeFirst().first().toInt(), 4);
        // Import, export and reset only move files. Nothing reaches the wire.
        QVERIFY(service.setTraffic().isEmpty());
    }

    void eachFailureReturnsItsNamedError_data() {
        // "setup" names what is done before the call. It is empty for nothing, "big.pf" writes a
        // 17 MiB file, "Unplug" is a demo call without arguments, and any other name is a demo
        // call with the argument true.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("InvalidArgument");
        const QString existing = ServiceSandbox::path(QStringLiteral("bin/modules/setting/pD.bin"));
        QTest::newRow("profile 7")
            << ""
            << "SwitchProfile" << QStringList{"7"} << invalid << "'7' is no profile; valid: 1 to 6";
        QTest::newRow("profile 0")
            << ""
            << "SwitchProfile" << QStringList{"0"} << invalid << "'0' is no profile; valid: 1 to 6";
        QTest::newRow("a relative file") << ""
                                         << "ExportProfile" << QStringList{"1", "out.pf"} << invalid
                                         << "'out.pf' is no absolute file name";
        QTest::newRow("an export over a file") << ""
                                               << "ExportProfile" << QStringList{"1", existing}
                                               << invalid << "an export never replaces a file";
        QTest::newRow("an import from nowhere")
            << ""
            << "ImportProfile" << QStringList{"2", "/nowhere/in.pf"} << invalid
            << "import: cannot read /nowhere/in.pf";
        QTest::newRow("an unknown effect") << ""
                                           << "SetLighting" << QStringList{"sparkle", "{}"}
                                           << invalid << "unknown effect 'sparkle'";
        QTest::newRow("an option the effect does not take")
            << ""
            << "SetLighting" << QStringList{"wave", "{'color': <'red'>}"} << invalid
            << "WAVE takes no --color";
        QTest::newRow("an unknown option")
            << ""
            << "SetLighting" << QStringList{"breathing", "{'blink': <1>}"} << invalid
            << "no option 'blink'";
        QTest::newRow("an option of the wrong type")
            << ""
            << "SetLighting" << QStringList{"breathing", "{'speed': <true>}"} << invalid
            << "no option 'speed' with a number or a name";
        QTest::newRow("a speed out of range")
            << ""
            << "SetBackLighting" << QStringList{"static", "{'speed': <8>}"} << invalid
            << "--speed and --brightness take 0 to 7";
        QTest::newRow("back lighting has no direction")
            << ""
            << "SetBackLighting" << QStringList{"static", "{'direction': <1>}"} << invalid
            << "no option 'direction'";
        // The only row where the error is Failed, not InvalidArgument. The file is readable but
        // too large, and the profile's file stays as it was.
        QTest::newRow("an import larger than any profile")
            << "big.pf"
            << "ImportProfile" << QStringList{"2", ServiceSandbox::path(QStringLiteral("big.pf"))}
            << "Failed"
            << "import: profile 2 kept as it was";
        QTest::newRow("no keyboard") << "Unplug"
                                     << "SwitchProfile" << QStringList{"2"} << "NoKeyboard"
                                     << "no Z9 keyboard found";
        QTest::newRow("no permission")
            << "RefuseAccess"
            << "SetLighting" << QStringList{"static", "{}"} << "NoPermission"
            << "no permission to open virtual:";
        QTest::newRow("a keyboard that takes nothing")
            << "FailReports"
            << "SwitchProfile" << QStringList{"2"} << "Failed"
            << "the keyboard did not take the command";
    }

    void eachFailureReturnsItsNamedError() {
        QFETCH(QString, setup);
        QFETCH(QString, method);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, message);
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // A snapshot of the profile files, so every failing call can be shown to leave them
        // untouched.
        const CtlWorld::Files before = serviceProfileFiles();
        if (setup == QLatin1String("big.pf"))
            QVERIFY(ServiceSandbox::write(ServiceSandbox::path(setup),
                                          QByteArray(17 * 1024 * 1024, 'a')));
        else if (setup == QLatin1String("Unplug"))
            QCOMPARE(demoCall(setup), QString());
        else if (!setup.isEmpty())
            QCOMPARE(gdbusCall(ServiceNames::demoInterface + QLatin1Char('.') + setup,
                               {QStringLiteral("true")})
                         .err,
                     QString());
        service.forgetWire();
        const ToolRun run = keyboardCall(method, arguments);
        // gdbus exits non-zero when the call returns a D-Bus error.
        QVERIFY(run.status != 0);
        // gdbus's error text holds the error's full name followed by a colon, such as the prefix
        // plus "InvalidArgument:".
        QVERIFY2(run.err.contains(ServiceNames::errorPrefix + error + QLatin1Char(':')),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(serviceProfileFiles(), before);
        // Only rows without a setup require an empty wire. For the others, the setup decides what
        // the demo keyboard takes.
        if (setup.isEmpty())
            QCOMPARE(service.wire(), QList<WireReport>());
        // No failure may end the service.
        QVERIFY(service.isRunning());
    }

    // Busy needs a second program holding a real keyboard's lock (test_ctl_umockdev makes one);
    // the name is korvanectl's status 5 as every other name is its status.
    void everyKindOfFailureHasItsName_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << int(ExitStatus::Failed) << "org.korvane.Keyboard1.Error.Failed";
        QTest::newRow("2") << int(ExitStatus::BadArgument)
                           << "org.korvane.Keyboard1.Error.InvalidArgument";
        QTest::newRow("3") << int(ExitStatus::NoKeyboard)
                           << "org.korvane.Keyboard1.Error.NoKeyboard";
        QTest::newRow("4") << int(ExitStatus::NoPermission)
                           << "org.korvane.Keyboard1.Error.NoPermission";
        QTest::newRow("5") << int(ExitStatus::DeviceBusy) << "org.korvane.Keyboard1.Error.Busy";
    }

    // Each korvanectl exit status has one error name. Status 5 maps to ".Busy", though the enum
    // says DeviceBusy.
    void everyKindOfFailureHasItsName() {
        QFETCH(int, status);
        QFETCH(QString, name);
        QCOMPARE(ServiceError::nameOf(ExitStatus(status)), name);
    }

    void unplugAndPlugKeepItRunningAndTheSignalsSaySo() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        PropertiesRecorder recorder;
        QCOMPARE(demoCall(QStringLiteral("Unplug")), QString());
        // An unplug is reported as one PropertiesChanged holding all four properties at their
        // empty values.
        QVERIFY(waitFor([&] { return !recorder.changes.isEmpty(); }));
        QCOMPARE(recorder.changes.takeFirst(),
                 (QVariantMap{{QStringLiteral("Connected"), false},
                              {QStringLiteral("Firmware"), QString()},
                              {QStringLiteral("CurrentProfile"), 0u},
                              {QStringLiteral("KeyboardMode"), QString()}}));
        QVERIFY(service.isRunning());
        QCOMPARE(demoCall(QStringLiteral("Plug")), QString());
        QVERIFY(waitFor([&] { return !recorder.changes.isEmpty(); }));
        // A plug reports the keyboard as it comes back: connected, firmware 1.05, profile 1,
        // standard mode.
        QCOMPARE(recorder.changes.takeFirst(),
                 (QVariantMap{{QStringLiteral("Connected"), true},
                              {QStringLiteral("Firmware"), QStringLiteral("1.05")},
                              {QStringLiteral("CurrentProfile"), 1u},
                              {QStringLiteral("KeyboardMode"), QStringLiteral("standard")}}));
        QCOMPARE(keyboardCall(QStringLiteral("SwitchProfile"), {QStringLiteral("6")}).err,
                 QString());
        QCOMPARE(keyboardProperty(QStringLiteral("CurrentProfile")), QVariant(6u));
    }

    void korvanectlGoesThroughTheRunningService() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        service.forgetWire();
        // Its own demo keyboard would live elsewhere: only the service's can show the switch.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A separate runtime folder gives korvanectl no demo keyboard of its own to find, so the
        // switch can only reach the service's.
        QTemporaryDir elsewhere;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
        const QString program = QStringLiteral(KORVANECTL_EXECUTABLE);
        ToolRun run = runTool(program, {"--demo", "profile", "5"}, environment, elsewhere.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // korvanectl prints the profile it switched to.
        QCOMPARE(run.out, QStringLiteral("5\n"));
        QCOMPARE(service.setTraffic(), korvanectlAlone({"profile", "5"}).traffic);
        QCOMPARE(keyboardProperty(QStringLiteral("CurrentProfile")), QVariant(5u));

        // A file name is korvanectl's, relative to where it runs.
        QVERIFY(ServiceSandbox::write(ServiceSandbox::profileFile(4), "[color]\n0=1, 2, 3\n"));
        // The relative "saved.pf" is resolved against elsewhere, where korvanectl runs, not the
        // service's folder.
        run =
            runTool(program, {"--demo", "export", "5", "saved.pf"}, environment, elsewhere.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(ServiceSandbox::read(QDir(elsewhere.path()).filePath(QStringLiteral("saved.pf"))),
                 QByteArray("[color]\n0=1, 2, 3\n"));
        run = runTool(program, {"--demo", "profile", "9"}, environment, elsewhere.path());
        // Status 2 is ExitStatus::BadArgument. The error text keeps korvanectl's own prefix.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err,
                 QStringLiteral("korvanectl: profile: '9' is no profile; valid: 1 to 6\n"));

        // The real keyboard is not the service's: korvanectl looks for it itself.
        run = runTool(program, {"status"}, environment, elsewhere.path());
        QCOMPARE(run.status, 3);
        QVERIFY2(run.err.contains(QStringLiteral("no Z9 keyboard found")), qPrintable(run.err));
    }

    void theTrayMenuAsAHostSeesIt() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // "--" keeps gdbus from reading -1 as an option of its own.
        const ToolRun layout = gdbusCall(QStringLiteral("com.canonical.dbusmenu.GetLayout"),
                                         {QStringLiteral("--"), QStringLiteral("0"),
                                          QStringLiteral("-1"), QStringLiteral("@as []")},
                                         QStringLiteral("/MenuBar"));
        QCOMPARE(layout.err, QString());
        for (const char* label : {"'P01'", "'P06'", "'Keyboard connected, firmware 1.05'",
                                  "'Open Korvane Keyboard'", "'Start at login'", "'Quit'"})
            QVERIFY2(layout.out.contains(QLatin1String(label)), label);

        const DBusMenuLayoutItem root = menuLayout();
        // 13 entries under the root. Event ids are one above the child index: id 3 is children[2]
        // (P03), id 10 is children[9] and id 11 is children[10] ("Start at login").
        QCOMPARE(root.children.size(), 13);
        // P01 is marked because the service starts at profile 1.
        QCOMPARE(root.children[0].properties.value(QStringLiteral("toggle-state")), QVariant(1));
        QCOMPARE(root.children[2].properties.value(QStringLiteral("toggle-state")), QVariant(0));
        QCOMPARE(root.children[10].properties.value(QStringLiteral("toggle-state")), QVariant(0));

        // A click on P03 switches the profile as SwitchProfile does.
        service.forgetWire();
        // The reference is built before the click. Its own world does not touch the service's
        // wire.
        const QList<WireReport> switchTo3 = korvanectlAlone({"profile", "3"}).traffic;
        QCOMPARE(gdbusCall(QStringLiteral("com.canonical.dbusmenu.Event"),
                           {"3", "clicked", "<0>", "0"}, QStringLiteral("/MenuBar"))
                     .err,
                 QString());
        // A click is an event: the menu answers it before the keyboard has switched.
        QTRY_COMPARE(service.setTraffic(), switchTo3);
        QTRY_COMPARE(menuLayout().children[2].properties.value(QStringLiteral("toggle-state")),
                     QVariant(1));

        // "Start at login" writes the autostart entry and removes it again.
        QVERIFY(!QFile::exists(autostartEntry()));
        QCOMPARE(gdbusCall(QStringLiteral("com.canonical.dbusmenu.Event"),
                           {"11", "clicked", "<0>", "0"}, QStringLiteral("/MenuBar"))
                     .err,
                 QString());
        const QByteArray entry = ServiceSandbox::read(autostartEntry());
        // The entry must start the service's executable with --demo on its own line.
        QVERIFY2(entry.contains("\nExec=" + ServiceSandbox::executable().toUtf8() + " --demo\n"),
                 entry.constData());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QCOMPARE(menuLayout().children[10].properties.value(QStringLiteral("toggle-state")),
                 QVariant(1));
        QCOMPARE(gdbusCall(QStringLiteral("com.canonical.dbusmenu.Event"),
                           {"11", "clicked", "<0>", "0"}, QStringLiteral("/MenuBar"))
                     .err,
                 QString());
        QVERIFY(!QFile::exists(autostartEntry()));

        // "Open Korvane Keyboard" starts the window beside the service: here a stand-in that
        // leaves a mark.
        const QString window = ServiceSandbox::path(QStringLiteral("bin/korvane-demo"));
        const QString mark = ServiceSandbox::path(QStringLiteral("window-started"));
        QVERIFY(ServiceSandbox::write(window, "#!/bin/sh\ntouch '" + mark.toUtf8() + "'\n"));
        // Owner read and execute are enough for the service to run the script.
        QVERIFY(QFile::setPermissions(window, QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(gdbusCall(QStringLiteral("com.canonical.dbusmenu.Event"),
                           {"10", "clicked", "<0>", "0"}, QStringLiteral("/MenuBar"))
                     .err,
                 QString());
        QVERIFY(waitFor([&] { return QFile::exists(mark); }));

        // Id 99 names no entry. The call fails with InvalidArgs, and the service keeps running.
        const ToolRun unknown =
            gdbusCall(QStringLiteral("com.canonical.dbusmenu.Event"), {"99", "clicked", "<0>", "0"},
                      QStringLiteral("/MenuBar"));
        QVERIFY(unknown.err.contains(QStringLiteral("InvalidArgs")));
        QVERIFY(service.isRunning());
    }

    // Every member of com.canonical.dbusmenu is on the bus, those whose arguments are lists of
    // the protocol's structures too, and a click sent through EventGroup counts as through
    // Event.
    void theTrayMenuOffersEveryMemberOfItsProtocol() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        const ToolRun live = runTool(QStringLiteral("gdbus"),
                                     {QStringLiteral("introspect"), QStringLiteral("--session"),
                                      QStringLiteral("--dest"), ServiceNames::busName,
                                      QStringLiteral("--object-path"), QStringLiteral("/MenuBar"),
                                      QStringLiteral("--xml")});
        QCOMPARE(live.status, 0);
        const QStringList members =
            interfaceMembers(live.out, QStringLiteral("com.canonical.dbusmenu"));
        // Expected members in interfaceMembers' form. Args without a direction attribute read as
        // ":out".
        for (const QString& member :
             {QStringLiteral("method EventGroup ai:out a(isvu):in"),
              QStringLiteral("method AboutToShowGroup ai:out ai:in ai:out"),
              QStringLiteral("method GetGroupProperties a(ia{sv}):out ai:in as:in"),
              QStringLiteral("signal ItemsPropertiesUpdated a(ia{sv}):out a(ias):out"),
              QStringLiteral("signal LayoutUpdated u:out i:out")})
            QVERIFY2(members.contains(member), qPrintable(members.join(QLatin1Char('\n'))));

        service.forgetWire();
        const QList<WireReport> switchTo4 = korvanectlAlone({"profile", "4"}).traffic;
        // One clicked event for id 4, P04. The reply is the list of ids that were not found, here
        // empty.
        const ToolRun group = gdbusCall(QStringLiteral("com.canonical.dbusmenu.EventGroup"),
                                        {QStringLiteral("[(4, 'clicked', <0>, uint32 0)]")},
                                        QStringLiteral("/MenuBar"));
        QCOMPARE(group.err, QString());
        QCOMPARE(group.out.trimmed(), QStringLiteral("(@ai [],)"));
        // Like Event, the group's click switches after the reply, so the wire is polled.
        QTRY_COMPARE(service.setTraffic(), switchTo4);
    }

    // A host keeps what it read of the entries and learns of changes from
    // ItemsPropertiesUpdated: a switch from P01 to P03 moves the mark, and says nothing else.
    void theTrayMenuAnnouncesTheMarkThatMoved() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // Read once, as a host would, before the recorder listens.
        QCOMPARE(menuLayout().children[0].properties.value(QStringLiteral("toggle-state")),
                 QVariant(1));
        MenuUpdatesRecorder recorder;
        QCOMPARE(gdbusCall(QStringLiteral("com.canonical.dbusmenu.Event"),
                           {"3", "clicked", "<0>", "0"}, QStringLiteral("/MenuBar"))
                     .err,
                 QString());
        // Exactly one signal: switching from P01 to P03 must not announce any other entries.
        QTRY_COMPARE(recorder.updates.size(), 1);
        const DBusMenuItemPropertiesList update = recorder.updates.constFirst();
        // Two items: id 1 (P01) loses its mark, and id 3 (P03) gains it. No other property is
        // sent.
        QCOMPARE(update.size(), 2);
        QCOMPARE(update[0].id, 1);
        QCOMPARE(update[0].properties, (QVariantMap{{QStringLiteral("toggle-state"), 0}}));
        QCOMPARE(update[1].id, 3);
        QCOMPARE(update[1].properties, (QVariantMap{{QStringLiteral("toggle-state"), 1}}));
    }

    void theTrayMenuSpeaksTheToolsLanguage_data() {
        QTest::addColumn<int>("language");
        // Each row gives the language index written by chooseLanguage and the labels expected on
        // the open and login entries.
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("login");
        QTest::newRow("CHINESE (CN)") << 0 << "打开 Korvane Keyboard"
                                      << "登录时启动";
        QTest::newRow("CHINESE (TW)") << 1 << "開啟 Korvane Keyboard"
                                      << "登入時啟動";
        QTest::newRow("ENGLISH") << 2 << "Open Korvane Keyboard"
                                 << "Start at login";
    }

    void theTrayMenuSpeaksTheToolsLanguage() {
        QFETCH(int, language);
        QFETCH(QString, open);
        QFETCH(QString, login);
        // Written before the service starts, because the service picks its language from
        // apConfig.bin.
        QVERIFY(chooseLanguage(language));
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        const DBusMenuLayoutItem root = menuLayout();
        // value(9) returns an empty item when the layout is shorter, so a missing entry fails the
        // comparison instead of crashing.
        QCOMPARE(root.children.value(9).properties.value(QStringLiteral("label")).toString(), open);
        QCOMPARE(root.children.value(10).properties.value(QStringLiteral("label")).toString(),
                 login);
    }

    void aTrayHostGetsTheIconAndNoHostIsSaidOnce() {
        {
            ServiceProcess alone;
            QVERIFY(alone.waitUntilOnBus());
            // With no watcher on the bus, the service logs "no tray host" exactly once.
            QCOMPARE(alone.log().filter(QStringLiteral("no tray host")).size(), 1);
        }
        // The first service's scope has ended. The name must be free before the second one starts.
        QVERIFY(waitFor([] { return !nameIsOwned(); }));
        FakeTrayHost host;
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The watcher object and its well-known name, the one the service registers with.
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &host,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        QVERIFY(waitFor([&] { return host.items.size() == 1; }));
        QCOMPARE(service.log().filter(QStringLiteral("no tray host")).size(), 0);
        const QString item = host.items.first();
        // The service registers under its unique connection name, which is the current owner of
        // its well-known name.
        QCOMPARE(item, bus.interface()->serviceOwner(ServiceNames::busName).value());
        QDBusMessage call = QDBusMessage::createMethodCall(
            item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        // The item's Menu property must point to the object that serves the dbusmenu calls above.
        call << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusReply<QDBusVariant> menu = bus.call(call);
        QVERIFY(menu.isValid());
        QCOMPARE(menu.value().variant().value<QDBusObjectPath>().path(),
                 QStringLiteral("/MenuBar"));
        // Removed again, so later tests run without a tray host.
        bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }

    void theInterfaceIsTheDocumentedOne() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        const ToolRun live = runTool(QStringLiteral("gdbus"),
                                     {QStringLiteral("introspect"), QStringLiteral("--session"),
                                      QStringLiteral("--dest"), ServiceNames::busName,
                                      QStringLiteral("--object-path"), ServiceNames::objectPath,
                                      QStringLiteral("--xml")});
        QCOMPARE(live.status, 0);
        const QString documented =
            QString::fromUtf8(ServiceSandbox::read(QStringLiteral(KORVANE_SERVICE_INTERFACE_XML)));
        // The interface file shipped with the program must list 11 members, and the live object
        // must offer exactly those.
        const QStringList members = interfaceMembers(documented, ServiceNames::keyboardInterface);
        QCOMPARE(members.size(), 11);
        QCOMPARE(interfaceMembers(live.out, ServiceNames::keyboardInterface), members);
    }

    void sigtermEndsItCleanly() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // stop sends SIGTERM, and the exit code must be 0. Afterwards the name must be released.
        QCOMPARE(service.stop(), 0);
        QVERIFY(!nameIsOwned());
    }

    // At logout the session bus goes away, and the service with it.
    void theEndOfTheSessionBusEndsIt() {
        // A bus of its own, separate from the suite's session bus, so ending it affects nothing
        // else.
        PrivateSessionBus bus;
        const QString address = bus.address();
        QVERIFY(!address.isEmpty());
        QProcessEnvironment environment = ServiceSandbox::environment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        QProcess service;
        service.setProcessEnvironment(environment);
        service.start(ServiceSandbox::executable(), {QStringLiteral("--demo")});
        // A second connection, named "other", to see the service arrive on that bus.
        QDBusConnection other = QDBusConnection::connectToBus(address, QStringLiteral("other"));
        QVERIFY(waitFor(
            [&] { return other.interface()->isServiceRegistered(ServiceNames::busName).value(); }));
        // Ending the bus must make the service exit normally with code 0.
        QVERIFY(bus.end());
        QVERIFY(service.waitForFinished(10000));
        QCOMPARE(service.exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.exitCode(), 0);
        // Drops the named connection, so a later connection by that name starts afresh.
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
    }

    // A program without a window: the GUI libraries stay out of its memory.
    void itLoadsNoWindowLibrary() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // The memory map of the running service lists every shared library it has loaded.
        const QByteArray maps =
            ServiceSandbox::read(QStringLiteral("/proc/%1/maps").arg(service.process.processId()));
        // The D-Bus library must appear, which proves the map was read before absences are
        // counted.
        QVERIFY(maps.contains("libQt6DBus"));
        for (const char* library :
             {"libQt6Gui", "libQt6Widgets", "libQt6Qml", "libQt6Quick", "libpulse", "libX11"})
            QVERIFY2(!maps.contains(library), library);
    }
};

// Builds a QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestService)
#include "test_service.moc"
