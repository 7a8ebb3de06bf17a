import QtQuick

// Builds its item the first time it is wanted, by default when it is first shown, and keeps it:
// a text of a menu or bar that starts out of sight is laid out, and its font found, when it comes
// into sight rather than before the window's first frame.
Loader {
    property bool wanted: visible

    active: false
    onWantedChanged: {
        if (wanted)
            active = true
    }
    Component.onCompleted: {
        if (wanted)
            active = true
    }
}
