import QtQuick
import "../common"

// Ornaments drawn over the device view, one on each side of the top.
Item {
    id: decoration
    width: 1000
    height: 600

    // Read when the opening starts fading them in, not before the first frame.
    readonly property bool isWanted: opacity > 0

    Image {
        x: 78 - width / 2
        y: 93 - height / 2
        source: decoration.isWanted ? Scene.sourceDecoration1 : ""
    }

    Image {
        x: 923 - width / 2
        y: 93 - height / 2
        source: decoration.isWanted ? Scene.sourceDecoration2 : ""
    }
}
