// korvanectl against the virtual Z9, command by command: the same test data drives the window's
// controller (its slots called in the order the page calls them) and korvanectl, and both must
// leave the same set traffic on the wire and the same profile and macro files.
#include "ctl_world.h"
#include "variant_lists.h"

#include <QSettings>
#include <QTest>

namespace {

using Window = std::function<void(myQQuickView&, FakeSettingsDialogs&)>;

struct Case {
    const char* name;
    CtlWorld::Files seed;
    QStringList ctl;
    Window window;
    // Keyboard profile at the start.
    int profile = 0;
};

// The factory palette, as the key lighting page holds it when the profile stores none.
const int factoryPalette[7][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0},    {0, 255, 255},
                                  {0, 0, 255}, {255, 0, 255}, {255, 255, 255}};

// Sends all seven palette slots in order, 0 to 6, through ui_14H_SetColor. customSlot replaces one
// slot's colour with custom, and the default of -1 matches no slot, so the factory palette goes
// out unchanged. For example, sendPalette(view, 3, {1, 2, 3}) sends slot 3 as 1, 2, 3, which is
// what a seed's "3=1, 2, 3" line in [color] holds.
void sendPalette(myQQuickView& view, int customSlot = -1, std::array<int, 3> custom = {}) {
    for (int i = 0; i < 7; ++i) {
        const int* rgb = i == customSlot ? custom.data() : factoryPalette[i];
        view.ui_14H_SetColor(uchar(i), uchar(rgb[0]), uchar(rgb[1]), uchar(rgb[2]));
    }
}

// A picture whose every value differs from its neighbours'.
QVariantList picture(int seed) {
    // Value i is (seed + 3 * i) % 256, so neighbours always differ by 3 modulo 256 and the values
    // wrap. With seed 5 they run 5, 8, 11, and so on, and i = 84 gives 257 % 256 = 1.
    QVariantList values;
    for (int i = 0; i < 512; ++i)
        values.append((seed + 3 * i) % 256);
    return values;
}

// Joins the values with ", " into Latin-1 bytes, the list form the seeded profile files use. For
// example, picture(5) starts "5, 8, 11".
QByteArray listText(const QVariantList& values) {
    QStringList texts;
    for (const QVariant& value : values)
        texts.append(value.toString());
    return texts.join(QStringLiteral(", ")).toLatin1();
}

// Set by initTestCase to the directory the tests start in. Every helper builds its paths to the
// shipped pD.bin under it.
QString shippedFolder;

// The shipped default profile's bytes, used as a seed for p1.bin. If the file cannot be opened,
// the result is an empty array.
QByteArray shippedProfile() {
    QFile file(QDir(shippedFolder).filePath(QStringLiteral("modules/setting/pD.bin")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped default profile's key table with some positions changed, as the window's key page
// sends it: 126 codes in matrix order, then 8 zeros.
QVariantList keyTable(const QMap<int, QList<int>>& changed) {
    // Reads the shipped profile as INI, so each keydefine/<n> entry comes back as a list of
    // numbers.
    QSettings defaults(QDir(shippedFolder).filePath(QStringLiteral("modules/setting/pD.bin")),
                       QSettings::IniFormat);
    QVariantList matrix;
    // Each of the 126 matrix positions contributes every byte of its code in order: the changed
    // code if one is given, otherwise the stored keydefine list. With codes of four bytes each,
    // the table holds 126 × 4 + 8 = 512 values.
    for (int n = 0; n < 126; ++n) {
        // The lambda is invoked on the spot so that a const code can be picked from either branch,
        // although the stored branch needs a loop.
        const QList<int> code = changed.contains(n) ? changed[n] : [&] {
            QList<int> stored;
            for (const QVariant& v : defaults.value(QStringLiteral("keydefine/%1").arg(n)).toList())
                stored.append(v.toInt());
            return stored;
        }();
        for (int byte : code)
            matrix.append(byte);
    }
    // The eight trailing zeros end the table as the window's key page sends it.
    for (int i = 0; i < 8; ++i)
        matrix.append(0);
    return matrix;
}

// A profile file holding the default key table with some codes changed.
QByteArray profileWithKeys(const QMap<int, QList<int>>& changed) {
    // The copy is edited inside a temporary directory and read back before returning, which
    // removes the directory.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bin"));
    QFile::copy(QDir(shippedFolder).filePath(QStringLiteral("modules/setting/pD.bin")), path);
    {
        // The inner block ends before the file is read at the bottom. Destroying QSettings is what
        // writes the changed entries to disk, so reading earlier would return the unchanged copy.
        QSettings profile(path, QSettings::IniFormat);
        // Writes one keydefine/<n> list per changed position; every other entry keeps its shipped
        // value.
        for (auto code = changed.begin(); code != changed.end(); ++code) {
            QVariantList list;
            for (int byte : code.value())
                list.append(byte);
            profile.setValue(QStringLiteral("keydefine/%1").arg(code.key()), list);
        }
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a macro file as INI text. For example, macroFile(5, keystrokeB) gives
// "[config]\nindex=5\nrepeat=1\ntotal=2\n\n[macro]\n0=B    [Down]\n1=B      [Up]\n". The seeds use
// index -1 for a macro that no slot holds yet.
QByteArray macroFile(int index, const QStringList& lines) {
    QByteArray text = "[config]\nindex=" + QByteArray::number(index) +
                      "\nrepeat=1\ntotal=" + QByteArray::number(lines.size()) + "\n\n[macro]\n";
    for (int i = 0; i < lines.size(); ++i)
        text += QByteArray::number(i) + "=" + lines[i].toUtf8() + "\n";
    return text;
}

// A press and a release of A, in the line form the [macro] section stores.
const QStringList keystrokeA{QStringLiteral("A    [Down]"), QStringLiteral("A      [Up]")};
const QStringList keystrokeB{QStringLiteral("B    [Down]"), QStringLiteral("B      [Up]")};

// Matrix positions of the shipped layout.
constexpr int caps = 2;
constexpr int f1 = 17;
constexpr int f2 = 23;
constexpr int f3 = 29;
constexpr int keyQ = 9;
constexpr int keyW = 15;

// Each case below pairs the slot calls the window's page makes with the korvanectl arguments that
// must have the same effect. The macro names are captured by the lambdas that need them.
QList<Case> cases() {
    const QString macro1 = QStringLiteral("Macro. 001");
    const QString macro2 = QStringLiteral("Macro. 002");
    return {
        {"lighting: breathing, the page's example",
         {},
         {"lighting", "breathing", "--speed", "4", "--brightness", "7", "--color", "red"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // Each lighting case opens with this call, then the full palette, then the effect's
             // own call: the order in which the page sends them.
             view.ui_08H_SetLEDType(0x01, 0, 0, 0, 0, 0);
             sendPalette(view);
             view.ui_08H_SetLEDType(0x02, 0x02, 0x06, 49, 1, 1);
         }},
        {"lighting: a user picture, with what the profile stores",
         {{"modules/setting/p1.bin",
           "[color]\nledType=3, 11, 30, 5, 4\n3=1, 2, 3\n\n[userPicture]\n2=" +
               listText(picture(5)) + "\n"}},
         {"lighting", "user", "define", "3", "--color", "loop", "--brightness", "2"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             view.ui_08H_SetLEDType(0x01, 0, 0, 0, 0, 0);
             sendPalette(view, 3, {1, 2, 3});
             // The picture stored under key 2 of the seed's [userPicture] section goes out as slot
             // 2 with the same 512 values.
             view.ui_12H_SetUserPicture(2, 0, picture(5));
             // Stored speed 0x0B shows as slider 2; the stored direction stays.
             view.ui_08H_SetLEDType(0x02, 0x35, 0x09, 14, 8, 4);
         }},
        {"lighting: wave on profile 2 keeps the stored speed and colour",
         {{"modules/setting/p3.bin", "[color]\nledType=1, 1, 49, 3, 0\n"}},
         {"lighting", "WAVE", "--direction", "left"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // The case starts the keyboard on profile index 2, whose file is p3.bin, so the
             // stored values in that seed are the ones kept. The 49 and 3 in the last call below
             // are the seed's ledType values.
             view.ui_08H_SetLEDType(0x01, 0, 0, 0, 0, 0);
             sendPalette(view);
             view.ui_08H_SetLEDType(0x02, 0x03, 0x01, 49, 3, 2);
         },
         2},
        {"backlight: marquee, the page's example",
         {},
         {"backlight", "marquee", "--speed", "0", "--brightness", "3", "--color", "loop"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // A single call with no palette: backlight effects send only ui_15H_SetBackLEDType.
             view.ui_15H_SetBackLEDType(3, 10, 21, 7, 0);
         }},
        {"backlight: the fastest static, from the page's initial values",
         {},
         {"backlight", "static", "--speed", "7"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // With no seed, every value apart from the requested speed comes from the page's
             // initial values.
             view.ui_15H_SetBackLEDType(1, 1, 49, 7, 0);
         }},
        {"backlight: breathing keeps what the profile stores",
         {{"modules/setting/p1.bin", "[color]\nbackLedType=2, 10, 21, 3, 2\n"}},
         {"backlight", "breathing"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // Only the first value differs from the seed's backLedType line; the remaining four,
             // 10, 21, 3 and 2, are the stored ones.
             view.ui_15H_SetBackLEDType(4, 10, 21, 3, 2);
         }},
        {"profile: switching",
         {},
         {"profile", "4"},
         [](myQQuickView& view, FakeSettingsDialogs&) { view.ui_02H_SetCurrentProfile(3); }},
        {"profile: the current one sends nothing",
         {},
         {"profile", "5"},
         [](myQQuickView& view, FakeSettingsDialogs&) { view.ui_02H_SetCurrentProfile(4); },
         4},
        {"key: another key",
         {{"modules/setting/p1.bin", shippedProfile()}},
         {"key", "Caps", "A"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // The whole 512-value table is sent even though only the caps position changes.
             view.ui_0DH_SetKeyMatrix(keyTable({{caps, {0, 0, 0x04, 0}}}));
         }},
        {"key: a combination",
         {{"modules/setting/p1.bin", shippedProfile()}},
         {"key", "caps", "Ctrl+C"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // The command names the key as "caps", yet the expected table is the one "Caps"
             // gives, so key names must match regardless of case.
             view.ui_0DH_SetKeyMatrix(keyTable({{caps, {0, 0xE0, 0x06, 0}}}));
         }},
        {"key: a media function",
         {{"modules/setting/p1.bin", shippedProfile()}},
         {"key", "F1", "VOLUME UP"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // The F1 position gets a code beginning with 3 rather than 0, as the media cases use.
             view.ui_0DH_SetKeyMatrix(keyTable({{f1, {3, 0, 0xE9, 0}}}));
         }},
        {"key: back to its factory function",
         {{"modules/setting/p1.bin", profileWithKeys({{f1, {3, 0, 0xE2, 0}}})}},
         {"key", "F1", "default"},
         [](myQQuickView& view, FakeSettingsDialogs&) { view.ui_0DH_SetKeyMatrix(keyTable({})); }},
        {"key: a macro gets the lowest slot no key uses and is sent there",
         {{"modules/setting/p1.bin", profileWithKeys({{keyQ, {4, 1, 0, 0}}, {keyW, {4, 1, 2, 0}}})},
          {"modules/macro/Macro. 001.bin", macroFile(-1, keystrokeA)}},
         {"key", "F2", "macro:Macro. 001"},
         [macro1](myQQuickView& view, FakeSettingsDialogs&) {
             // Q uses slot 0 and W uses slot 2, the third value of their {4, 1, n, 0} codes. The
             // lowest free slot is therefore 1. The window first writes that slot into the macro's
             // config, then sends the macro to slot 1, and finally sends the table with F2 on slot
             // 1.
             view.setMacroIniConfig(macro1, numbers({1, 1}));
             view.ui_11H_SetMacroKey(1, macro1);
             view.ui_0DH_SetKeyMatrix(
                 keyTable({{keyQ, {4, 1, 0, 0}}, {keyW, {4, 1, 2, 0}}, {f2, {4, 1, 1, 0}}}));
         }},
        {"key: a macro key turned media gives its slot up",
         {{"modules/setting/p1.bin", profileWithKeys({{f3, {4, 1, 5, 0}}})},
          {"modules/macro/Macro. 001.bin", macroFile(-1, keystrokeA)},
          {"modules/macro/Macro. 002.bin", macroFile(5, keystrokeB)}},
         {"key", "F3", "MUTE"},
         [macro1, macro2](myQQuickView& view, FakeSettingsDialogs&) {
             // F3 held slot 5, which Macro. 002's file names. After F3 becomes MUTE, the window
             // rewrites both macros' configs with -1 as their first number, including Macro. 001,
             // which already held -1.
             view.setMacroIniConfig(macro1, numbers({-1, 1}));
             view.setMacroIniConfig(macro2, numbers({-1, 1}));
             view.ui_0DH_SetKeyMatrix(keyTable({{f3, {3, 0, 0xE2, 0}}}));
         }},
        {"key: two keys share a slot; one of them released keeps it",
         {{"modules/setting/p1.bin", profileWithKeys({{f3, {4, 1, 5, 0}}, {keyQ, {4, 1, 5, 0}}})},
          {"modules/macro/Macro. 002.bin", macroFile(5, keystrokeB)}},
         {"key", "F3", "none"},
         [](myQQuickView& view, FakeSettingsDialogs&) {
             // Q still points at slot 5, so no macro config is rewritten and Macro. 002 keeps
             // index 5. Only F3's code is cleared to zeros.
             view.ui_0DH_SetKeyMatrix(keyTable({{f3, {0, 0, 0, 0}}, {keyQ, {4, 1, 5, 0}}}));
         }},
        {"macro: load into a chosen slot",
         {{"modules/macro/Macro. 001.bin", macroFile(-1, keystrokeA)}},
         {"macro", "load", "Macro. 001", "--slot", "4"},
         [macro1](myQQuickView& view, FakeSettingsDialogs&) {
             // The config is written with the chosen slot 4 before the macro is sent there.
             view.setMacroIniConfig(macro1, numbers({4, 1}));
             view.ui_11H_SetMacroKey(4, macro1);
         }},
        {"macro: load into its own slot",
         {{"modules/macro/Macro. 002.bin", macroFile(5, keystrokeB)}},
         {"macro", "load", "Macro. 002"},
         [macro2](myQQuickView& view, FakeSettingsDialogs&) {
             // The file's own index 5 is used as it stands, so no config write comes before the
             // send.
             view.ui_11H_SetMacroKey(5, macro2);
         }},
        {"reset",
         {{"modules/setting/p2.bin", "[color]\nledType=1, 2, 3, 4, 5\n"}},
         {"reset", "2"},
         [](myQQuickView& view, FakeSettingsDialogs&) { view.resetProfile(1); }},
    };
}

} // namespace

// Qt Test runs each private slot as a test, feeding it the rows of its matching _data slot.
class TestCtlCommands : public QObject {
    Q_OBJECT

private slots:
    // The tests must start in a build directory holding the shipped data. The relative check fails
    // otherwise, before any case runs against a missing profile.
    void initTestCase() {
        shippedFolder = QDir::currentPath();
        QVERIFY(QFile::exists(QStringLiteral("modules/setting/HWDef.bin")));
    }

    // Runs after every test function and puts the current directory back to the folder
    // initTestCase recorded, whatever the test left it at.
    void cleanup() { QDir::setCurrent(shippedFolder); }

    // For each case, two separate worlds start from the same seed files. One replays the window's
    // calls and the other runs korvanectl. They must then match in set traffic and in every
    // settings file.
    void ctlDoesWhatTheWindowDoes() {
        for (const Case& c : cases()) {
            CtlWorld window(shippedFolder, c.seed);
            CtlWorld ctl(shippedFolder, c.seed);
            // Both virtual keyboards get the case's starting profile before either side runs, so
            // the window and korvanectl see the same current profile.
            for (CtlWorld* world : {&window, &ctl}) {
                VirtualKeyboardState state;
                state.currentProfile = uchar(c.profile);
                world->keyboard->setState(state);
            }
            window.runWindow(c.window);
            const CtlWorld::CtlRun run = ctl.runCtl(c.ctl);
            // The failure text carries the case name and korvanectl's error output.
            QVERIFY2(run.status == 0,
                     qPrintable(QLatin1String(c.name) + QLatin1String(": ") + run.err));
            QVERIFY2(run.err.isEmpty(), c.name);
            QVERIFY2(!run.out.isEmpty(), c.name);
            // Set traffic is compared exactly, so an extra, missing or reordered set command on
            // either side fails the case.
            QVERIFY2(ctl.setTraffic() == window.setTraffic(), c.name);
            const CtlWorld::Files files = ctl.settingsFiles();
            QVERIFY2(files == window.settingsFiles(), c.name);
            // Every case other than profile switching must leave some settings file. Otherwise two
            // empty sets would compare equal without proving anything.
            QVERIFY2(!files.isEmpty() || c.ctl.first() == QLatin1String("profile"), c.name);
        }
    }

    // The profile files as the menu's load and save move them, with the same file on both sides.
    void importAndExportMoveTheSameFiles() {
        // p3.bin holds a [color] line that only the export of profile 3 can carry out, which is
        // what the check below looks for.
        const CtlWorld::Files seed{{"modules/setting/p3.bin", "[color]\n0=9, 9, 9\n"}};
        CtlWorld window(shippedFolder, seed);
        CtlWorld ctl(shippedFolder, seed);
        // Each world gets its own in.pf with the same content.
        for (CtlWorld* world : {&window, &ctl})
            world->sandbox.write(QStringLiteral("in.pf"), "[color]\nbackLedType=4, 5, 6, 7, 0\n");
        // The fake dialog's answer is the path the window's load or save receives. The window
        // loads index 4 from in.pf and saves index 2 to out.pf, mirroring the import of 5 and the
        // export of 3 below.
        window.runWindow([&](myQQuickView& view, FakeSettingsDialogs& dialogs) {
            dialogs.answer = window.sandbox.path(QStringLiteral("in.pf"));
            view.loadProfile(4);
            dialogs.answer = window.sandbox.path(QStringLiteral("out.pf"));
            view.saveProfile(2);
        });
        // People count the profiles from 1: profile 5 is index 4.
        QCOMPARE(ctl.runCtl({"import", "5", "in.pf"}).status, 0);
        // Export 3 reads profile index 2, whose file is the seeded p3.bin.
        QCOMPARE(ctl.runCtl({"export", "3", "out.pf"}).status, 0);
        QCOMPARE(ctl.settingsFiles(), window.settingsFiles());
        QCOMPARE(ctl.sandbox.read(QStringLiteral("out.pf")),
                 window.sandbox.read(QStringLiteral("out.pf")));
        QVERIFY(ctl.sandbox.read(QStringLiteral("out.pf")).contains("0=9, 9, 9"));
        // Import and export only move files, so the keyboard records no traffic at all.
        QVERIFY(ctl.keyboard->record().isEmpty());

        // Exporting onto a file that already exists is refused with status 2 and a message
        // containing "exists".
        const CtlWorld::CtlRun again = ctl.runCtl({"export", "3", "out.pf"});
        QCOMPARE(again.status, 2);
        QVERIFY(again.err.contains(QStringLiteral("exists")));

        // Profile 6 was never stored: the message names that, and no file is made.
        const CtlWorld::CtlRun unsaved = ctl.runCtl({"export", "6", "six.pf"});
        // An export of a profile without a stored file gives status 1. The message names the
        // profile rather than a write failure, and no file is created.
        QCOMPARE(unsaved.status, 1);
        QVERIFY2(unsaved.err.contains(QStringLiteral("profile 6 has never been saved")),
                 qPrintable(unsaved.err));
        QVERIFY(!unsaved.err.contains(QStringLiteral("cannot write")));
        QVERIFY(!ctl.sandbox.exists(QStringLiteral("six.pf")));
    }

    // The keyboard's profile 3 prints as 4, counted from 1. Mode 1 prints as "gaming", and report
    // rate 2 prints unchanged. The command and notification paths are those of interfaces 1 and 2.
    void statusReadsTheKeyboard() {
        CtlWorld ctl(shippedFolder, {});
        VirtualKeyboardState state;
        state.currentProfile = 3;
        state.reportRate = 2;
        state.mode = 1;
        ctl.keyboard->setState(state);
        const CtlWorld::CtlRun run = ctl.runCtl({"--json", "status"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.trimmed(),
                 QStringLiteral("{\"connected\":true,\"firmware\":\"1.05\",\"keyboards\":[{"
                                "\"command\":\"%1\",\"notification\":\"%2\"}],\"mode\":\"gaming\","
                                "\"profile\":4,\"reportRate\":2}")
                     .arg(QString::fromLatin1(ctl.keyboard->listInterfaces()[1].path),
                          QString::fromLatin1(ctl.keyboard->listInterfaces()[2].path)));
        // status only reads, so it leaves no set traffic.
        QVERIFY(ctl.setTraffic().isEmpty());
    }

    // A profile that korvanectl changed is what the window shows at its next profile load, and
    // what the window stores afterwards keeps korvanectl's change.
    void theWindowSeesAScriptsChangeAtItsNextProfileLoad() {
        // A single world is shared by the window and korvanectl, and korvanectl runs while the
        // window is open inside the lambda.
        CtlWorld world(shippedFolder, {});
        world.runWindow([&](myQQuickView& view, FakeSettingsDialogs&) {
            // A fresh profile with no backLedType entry reads back as an empty list.
            QCOMPARE(view.ui_95H_GetBackLEDType(), QVariantList());
            // This colour change lives only in the window's settings until the sync below, so the
            // stored file shows whether korvanectl's write survives the window's.
            view.ui_14H_SetColor(0, 1, 2, 3);
            QCOMPARE(world.runCtl({"backlight", "twinkling", "--speed", "7"}).status, 0);
            world.enter();
            // sync writes the window's settings to p1.bin. The file must then hold both
            // korvanectl's backLedType and the window's "0=1, 2, 3".
            QVERIFY(view.profileSettings[0]->sync());
            const QByteArray stored = world.sandbox.read(QStringLiteral("modules/setting/p1.bin"));
            QVERIFY2(stored.contains("backLedType=2, 1, 49, 7, 0") && stored.contains("0=1, 2, 3"),
                     stored.constData());

            // The window still shows the twinkling values, with first value 2, until a profile
            // load. Switching to profile 0 reloads p1.bin, after which the first value is 3, from
            // marquee.
            QCOMPARE(world.runCtl({"backlight", "marquee"}).status, 0);
            world.enter();
            QCOMPARE(view.ui_95H_GetBackLEDType(), numbers({2, 1, 49, 7, 0}));
            view.ui_02H_SetCurrentProfile(0);
            QCOMPARE(view.ui_95H_GetBackLEDType(), numbers({3, 1, 49, 7, 0}));
        });
    }

    // Each row holds an argument list and a fragment that the single error line must contain.
    void badArgumentsNameTheValidOnesAndSendNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList() << "name a command; valid: status, profile";
        QTest::newRow("unknown command")
            << QStringList{"blink"} << "valid: status, profile, export";
        QTest::newRow("unknown effect") << QStringList{"lighting", "sparkle"}
                                        << "unknown effect 'sparkle'; valid: STATIC, BREATHING";
        QTest::newRow("control the effect lacks")
            << QStringList{"lighting", "static", "--speed", "3"}
            << "STATIC takes no --speed; it takes --brightness, --color";
        QTest::newRow("slider out of range") << QStringList{"lighting", "wave", "--speed", "8"}
                                             << "--speed and --brightness take 0 to 7";
        QTest::newRow("colour") << QStringList{"backlight", "static", "--color", "pink"}
                                << "unknown color 'pink'; valid: 0 to 7 or red";
        QTest::newRow("option of another command")
            << QStringList{"backlight", "static", "--direction", "1"}
            << "unknown option --direction; valid: --speed, --brightness, --color, --list";
        QTest::newRow("value missing")
            << QStringList{"lighting", "wave", "--speed"} << "--speed needs a value";
        QTest::newRow("profile") << QStringList{"profile", "7"}
                                 << "'7' is no profile; valid: 1 to 6";
        QTest::newRow("profile 0, the keyboard's count")
            << QStringList{"profile", "0"} << "'0' is no profile; valid: 1 to 6";
        QTest::newRow("export of profile 0")
            << QStringList{"export", "0", "out.pf"} << "'0' is no profile; valid: 1 to 6";
        QTest::newRow("key") << QStringList{"key", "F25", "A"} << "no key 'F25' on the keyboard";
        QTest::newRow("assignment") << QStringList{"key", "Caps", "Ctrl+Nothing"}
                                    << "'Ctrl+Nothing' is no assignment; valid: a key name";
        QTest::newRow("four keys") << QStringList{"key", "Caps", "A+B+C+D"} << "is no assignment";
        QTest::newRow("macro") << QStringList{"key", "Caps", "macro:Nothing"}
                               << "no macro 'Nothing'; valid: Macro. 001";
        QTest::newRow("macro action")
            << QStringList{"macro", "run"} << "'run' is no action; valid: list, show, load";
        QTest::newRow("macro slot")
            << QStringList{"macro", "load", "Macro. 001", "--slot", "35"} << "--slot takes 0 to 34";
        QTest::newRow("slot of another macro")
            << QStringList{"macro", "load", "Macro. 001", "--slot", "5"}
            << "slot 5 holds 'Macro. 002'";
        QTest::newRow("import from nowhere")
            << QStringList{"import", "1", "missing.pf"} << "import: cannot read";
    }

    // Both macros are seeded because the "slot of another macro" row relies on Macro. 002 holding
    // slot 5.
    void badArgumentsNameTheValidOnesAndSendNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        CtlWorld ctl(shippedFolder, {{"modules/macro/Macro. 001.bin", macroFile(-1, keystrokeA)},
                                     {"modules/macro/Macro. 002.bin", macroFile(5, keystrokeB)}});
        const CtlWorld::Files before = ctl.settingsFiles();
        const CtlWorld::CtlRun run = ctl.runCtl(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("korvanectl: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The error must be exactly one line.
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(ctl.setTraffic().isEmpty());
        // A rejected command must leave the settings files byte for byte as they were.
        QCOMPARE(ctl.settingsFiles(), before);
    }

    // One row per command that reaches the keyboard; each row is named by its joined arguments.
    void aMissingOrForbiddenKeyboardIsReportedAndNothingChanges_data() {
        QTest::addColumn<QStringList>("arguments");
        for (const QStringList& arguments :
             {QStringList{"status"}, QStringList{"profile", "2"},
              QStringList{"lighting", "breathing"}, QStringList{"backlight", "static"},
              QStringList{"key", "Caps", "A"}, QStringList{"macro", "load", "Macro. 001"}})
            QTest::newRow(qPrintable(arguments.join(QLatin1Char(' ')))) << arguments;
    }

    void aMissingOrForbiddenKeyboardIsReportedAndNothingChanges() {
        QFETCH(QStringList, arguments);
        CtlWorld ctl(shippedFolder, {{"modules/macro/Macro. 001.bin", macroFile(-1, keystrokeA)}});
        const CtlWorld::Files before = ctl.settingsFiles();

        // The first run is refused access and must exit with status 4. Its single error line must
        // name the denied virtual path and udev.
        ctl.refuseAccess = true;
        CtlWorld::CtlRun run = ctl.runCtl(arguments);
        QCOMPARE(run.status, 4);
        QVERIFY2(run.err.contains(QStringLiteral("no permission to open virtual:")),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("udev")));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);

        ctl.refuseAccess = false;
        ctl.keyboard->unplug();
        // With the keyboard unplugged, the second run must exit with status 3 and exactly this
        // message.
        run = ctl.runCtl(arguments);
        QCOMPARE(run.status, 3);
        QCOMPARE(run.err,
                 QStringLiteral("korvanectl: no Z9 keyboard found (--demo uses a virtual one)\n"));

        // Only the second run's output is checked here. The keyboard record and the settings files
        // are checked after both runs.
        QVERIFY(run.out.isEmpty());
        QVERIFY(ctl.keyboard->record().isEmpty());
        QCOMPARE(ctl.settingsFiles(), before);
    }

    // The overview help must list "5 device busy", and each of the nine commands' help must begin
    // "Usage: korvanectl <command>". None of these runs may touch the keyboard.
    void helpForEveryCommand() {
        CtlWorld ctl(shippedFolder, {});
        const CtlWorld::CtlRun overview = ctl.runCtl({"--help"});
        QCOMPARE(overview.status, 0);
        QVERIFY(overview.out.contains(QStringLiteral("5 device busy")));
        for (const char* command : {"status", "profile", "export", "import", "reset", "lighting",
                                    "backlight", "key", "macro"}) {
            const CtlWorld::CtlRun run = ctl.runCtl({QLatin1String(command), "--help"});
            QCOMPARE(run.status, 0);
            QVERIFY2(
                run.out.startsWith(QStringLiteral("Usage: korvanectl ") + QLatin1String(command)),
                command);
        }
        QVERIFY(ctl.keyboard->record().isEmpty());
    }

    void completionOffersWhatTheCommandsTake_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("commands") << QStringList{"ma"} << QStringList{"macro"};
        QTest::newRow("effects") << QStringList{"lighting", "marquee"}
                                 << QStringList{"marquee", "marquee-colorful", "marquee-circle"};
        QTest::newRow("colours") << QStringList{"backlight", "static", "--color", "b"}
                                 << QStringList{"blue"};
        // The blank arrives escaped, as a shell passes a partly typed word, and the offered name
        // has a plain blank.
        QTest::newRow("a key name with a blank")
            << QStringList{"key", "KP\\ E"} << QStringList{"KP Enter"};
        QTest::newRow("media") << QStringList{"key", "F1", "VOLUME"}
                               << QStringList{"VOLUME UP", "VOLUME DOWN"};
        QTest::newRow("macros") << QStringList{"key", "F1", "macro:"}
                                << QStringList{"macro:Macro. 001"};
        // The --json option before the command is skipped. An empty last word offers all six
        // profiles, counted from 1.
        QTest::newRow("profiles") << QStringList{"--json", "profile", ""}
                                  << QStringList{"1", "2", "3", "4", "5", "6"};
    }

    // The hidden "__complete" first word makes korvanectl print one candidate per line. Blank
    // lines are dropped, and the candidates must match the expected list in order.
    void completionOffersWhatTheCommandsTake() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        CtlWorld ctl(shippedFolder, {{"modules/macro/Macro. 001.bin", macroFile(-1, keystrokeA)}});
        const CtlWorld::CtlRun run = ctl.runCtl(QStringList{"__complete"} + words);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    }
};

// Creates the application object and runs every test slot of TestCtlCommands.
QTEST_MAIN(TestCtlCommands)
#include "test_ctl_commands.moc"
