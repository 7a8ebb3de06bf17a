/*
 * Builds the scene view and the state its slots share: the image providers, the sound thread, one
 * settings file for the application configuration and one per profile, and three notices that
 * report through `settingsDialogs`. Show and hide events keep the scene's `isShown` property
 * current, emitting only on a real change. Start-up and keyboard detection reach the scene as
 * queued calls on its root object, so they do nothing until the scene is loaded. The settings
 * files are held by raw pointers and deleted in the destructor.
 */
#include "controller/myqquickview.h"

#include "controller/device_access_notice.h"
#include "controller/service_silence_notice.h"
#include "macros/key_name_table.h"
#include "scene/cap_edge_image_provider.h"
#include "scene/local_file_url_opener.h"
#include "scene/scene_types.h"
#include "scene/symbol_font.h"
#include "scene/window_shaped_image_provider.h"
#include "sound/sound_thread.h"

#include "settings/settings_file.h"
#include "settings/settings_paths.h"
#include "settings/store_failure_notice.h"
#include "settings/system_settings_dialogs.h"

#include <QQmlEngine>
#include <QQuickItem>

myQQuickView::myQQuickView(QWidget* parent) : QQuickWidget(parent) {
    // The window is translucent; the scene's own pixels shape it.
    setClearColor(Qt::transparent);
    keepSceneTypes();
    WindowShapedImageProvider::install(engine());
    CapEdgeImageProvider::install(engine());
    isAudioEnabled = true;
    // Emptied first so that the loop below leaves exactly `profileCount` entries and
    // `profileSettings[i]` is the file of profile index i.
    profileSettings.clear();
    currentProfile = 0;

    fillKeyNameMap();

    sound = new SoundThread(this);

    apConfigSettings = new SettingsFile(SettingsPaths::apConfigFile());
    for (int profile = 0; profile < profileCount; ++profile)
        profileSettings.append(new SettingsFile(SettingsPaths::profileFile(profile)));
    settingsDialogs = std::make_unique<SystemSettingsDialogs>();
    // The lambdas read `settingsDialogs` when a notice fires, not when it is made, so replacing
    // that member later redirects every notice.
    storeFailureNotice =
        std::make_unique<StoreFailureNotice>([this](const QString& title, const QString& text) {
            settingsDialogs->warning(title, text);
        });
    deviceAccessNotice =
        std::make_unique<DeviceAccessNotice>([this](const QString& title, const QString& text) {
            settingsDialogs->warning(title, text);
        });
    serviceSilenceNotice =
        std::make_unique<ServiceSilenceNotice>([this](const QString& title, const QString& text) {
            settingsDialogs->inform(title, text);
        });
    // No member keeps this object; it is only given this view as parent.
    new LocalFileUrlOpener(this);
}

myQQuickView::~myQQuickView() {
    // Deleting a settings object writes what is still pending to its file; a failure then is
    // past telling, the window being gone.
    storeFailureNotice.reset();
    // The notice is released first, so nothing is reported while these deletions write out what is
    // pending.
    qDeleteAll(profileSettings);
    delete apConfigSettings;
}

// A minimised window hides its children as well.
void myQQuickView::showEvent(QShowEvent* event) {
    QQuickWidget::showEvent(event);
    setShown(true);
}

void myQQuickView::hideEvent(QHideEvent* event) {
    QQuickWidget::hideEvent(event);
    setShown(false);
}

void myQQuickView::setShown(bool isShown) {
    // Repeated show or hide events, such as a restore after a show, emit nothing more.
    if (shown == isShown)
        return;
    shown = isShown;
    emit isShownChanged();
}

// Does nothing while the scene has no root object. The call is queued, so it runs from the event
// loop after the caller returns.
void myQQuickView::invokeOnRoot(const char* function, const QVariantList& arguments) {
    QObject* root = rootObject();
    if (!root)
        return;
    // Only zero or two arguments are passed on, each as a QVariant; any other count logs a warning
    // and calls nothing.
    switch (arguments.size()) {
    case 0:
        QMetaObject::invokeMethod(root, function, Qt::QueuedConnection);
        break;
    case 2:
        QMetaObject::invokeMethod(root, function, Qt::QueuedConnection,
                                  Q_ARG(QVariant, arguments[0]), Q_ARG(QVariant, arguments[1]));
        break;
    default:
        qWarning("invokeOnRoot: unsupported argument count");
    }
}

void myQQuickView::initUI() {
    invokeOnRoot("initUI");
}

void myQQuickView::runUI() {
    invokeOnRoot("run");
    // The run call is only queued at this point, so the notice hears of it before the scene has
    // actually run it.
    deviceAccessNotice->sceneRunning();
}

void myQQuickView::installSymbolFont() {
    SymbolFont::install();
}

void myQQuickView::detectKeyboard(bool isDown, uchar usbCode) {
    // The code is passed as an int.
    invokeOnRoot("detectKeyboard", {QVariant(isDown), QVariant(int(usbCode))});
}
