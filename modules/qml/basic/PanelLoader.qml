import QtQuick

// A panel laid over the window, built from its document the first time it opens: the window
// opens without its types, objects, texts and pictures, which most sittings never show.
Loader {
    id: loader
    // The panel's document, and the object name the built panel carries.
    required property url document
    required property string panelName

    anchors.fill: parent
    active: false
    readonly property var panel: item
    readonly property bool isOpen: panel !== null && panel.visible

    function open() {
        active = true
        panel.open()
    }

    Component.onCompleted: setSource(document, { "objectName": panelName })
}
