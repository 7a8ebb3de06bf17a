/*
 * Serves the tray menu over com.canonical.dbusmenu. Layout and property requests are answered from
 * `TrayMenu`, cut down to the property names the host asks for. Events go to the menu, and an
 * unknown id gets an InvalidArgs error reply, or in the group methods a place in the returned id
 * list. Each `TrayMenu::changed` is compared with the snapshot last announced, so
 * `ItemsPropertiesUpdated` carries only values that changed and names that went away. The layout
 * revision stays the same.
 */
#include "service/dbus_menu_adaptor.h"

#include "service/bus_object.h"
#include "service/tray_menu.h"

#include <QDBusError>

namespace {

// An empty name list means every property. Names the entry lacks are skipped: asking for label and
// visible from an entry with label and enabled yields only label.
QVariantMap only(const QVariantMap& properties, const QStringList& names) {
    if (names.isEmpty())
        return properties;
    QVariantMap chosen;
    for (const QString& name : names) {
        if (properties.contains(name))
            chosen.insert(name, properties.value(name));
    }
    return chosen;
}

// Applies the same filter to the whole subtree, children included.
void keepOnly(DBusMenuLayoutItem& item, const QStringList& names) {
    item.properties = only(item.properties, names);
    for (DBusMenuLayoutItem& child : item.children)
        keepOnly(child, names);
}

// The entries never change, only what they show.
constexpr uint revision = 1;

} // namespace

DBusMenuAdaptor::DBusMenuAdaptor(TrayMenu& menu, QObject* object)
    : QDBusAbstractAdaptor(object), menu(menu), announced(shown()) {
    connect(&menu, &TrayMenu::changed, this, &DBusMenuAdaptor::announceChanges);
}

// Records the root and its direct children only, so only their properties are ever compared.
QMap<int, QVariantMap> DBusMenuAdaptor::shown() const {
    QMap<int, QVariantMap> entries;
    const std::optional<DBusMenuLayoutItem> root = menu.layout(TrayMenu::Root, -1);
    entries.insert(root->id, root->properties);
    for (const DBusMenuLayoutItem& entry : root->children)
        entries.insert(entry.id, entry.properties);
    return entries;
}

// Hosts read an entry's properties once and then follow ItemsPropertiesUpdated; on
// LayoutUpdated GNOME's AppIndicator extension reads the entries' types again, not their marks.
void DBusMenuAdaptor::announceChanges() {
    const QMap<int, QVariantMap> now = shown();
    DBusMenuItemPropertiesList updated;
    DBusMenuItemKeysList removed;
    for (auto entry = now.begin(); entry != now.end(); ++entry) {
        // An entry missing from the last snapshot compares against an empty map, so all of its
        // properties count as changed.
        const QVariantMap before = announced.value(entry.key());
        QVariantMap changed;
        for (auto property = entry->begin(); property != entry->end(); ++property) {
            // A new name is caught here too, because a missing key gives an invalid QVariant that
            // differs from any value.
            if (before.value(property.key()) != property.value())
                changed.insert(property.key(), property.value());
        }
        QStringList gone;
        for (const QString& name : before.keys()) {
            if (!entry->contains(name))
                gone.append(name);
        }
        if (!changed.isEmpty())
            updated.append({entry.key(), changed});
        if (!gone.isEmpty())
            removed.append({entry.key(), gone});
    }
    // The snapshot is replaced even when nothing changed, so the next comparison starts from now.
    announced = now;
    if (!updated.isEmpty() || !removed.isEmpty())
        emit ItemsPropertiesUpdated(updated, removed);
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout) {
    const std::optional<DBusMenuLayoutItem> item = menu.layout(parentId, recursionDepth);
    // An unknown parent id gets an error reply and revision 0.
    if (!item) {
        refuseId(parentId);
        return 0;
    }
    layout = *item;
    keepOnly(layout, propertyNames);
    return revision;
}

DBusMenuItemPropertiesList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                               const QStringList& propertyNames) {
    DBusMenuItemPropertiesList found;
    for (const int id : ids) {
        // Ids the menu does not know are left out of the answer silently; no error is sent.
        if (const std::optional<QVariantMap> properties = menu.properties(id))
            found.append({id, only(*properties, propertyNames)});
    }
    return found;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    const std::optional<QVariantMap> properties = menu.properties(id);
    // An unknown entry and an unknown property name get the same InvalidArgs reply.
    if (!properties || !properties->contains(name)) {
        BusObject::of(this).sendErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("entry %1 has no property '%2'").arg(id).arg(name));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(properties->value(name));
}

// The event's data and timestamp are not used.
void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!handle(id, eventId))
        refuseId(id);
}

// Returns the ids that could not be handled and sends no error reply; the other events in the
// group are still handled.
QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events) {
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events) {
        if (!handle(event.id, event.eventId))
            idErrors.append(event.id);
    }
    return idErrors;
}

bool DBusMenuAdaptor::AboutToShow(int id) {
    if (!menu.properties(id))
        refuseId(id);
    // False tells the host that the menu needs no update before it is shown, whether or not the id
    // was known.
    return false;
}

// The returned list of entries needing an update is always empty. Unknown ids are appended to
// `idErrors`, which is not cleared first.
QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    for (const int id : ids) {
        if (!menu.properties(id))
            idErrors.append(id);
    }
    return {};
}

// Hosts also send "hovered", "opened" and "closed"; only a click does something.
bool DBusMenuAdaptor::handle(int id, const QString& eventId) {
    // A hover, open or close succeeds only if the entry exists. A click's result is whatever
    // `activate` reports.
    if (eventId != QLatin1String("clicked"))
        return menu.properties(id).has_value();
    return menu.activate(id);
}

void DBusMenuAdaptor::refuseId(int id) {
    BusObject::of(this).sendErrorReply(QDBusError::InvalidArgs,
                                       QStringLiteral("no menu entry %1").arg(id));
}
