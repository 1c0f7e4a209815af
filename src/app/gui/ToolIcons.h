#pragma once

#include <QIcon>

namespace app {

// The pictures of the toolbar: drawn as vectors at whatever size and pixel
// ratio they are asked for, so that they stay sharp at any scale.
namespace toolicons {

enum class Picture {
    Sheet,       // score sheet
    Graph,       // graphs
    Records,     // registered data
    Preview,     // preview
    File,        // file command
    Print,       // print
    Clipboard,   // clipboard copy
    Previous,    // previous game or page
    Next,        // next game or page
    EndPreview,  // back to the sheet
    HighLow,     // high/low game record
    Clear,       // clear the input
    Quit,        // end the application
};

QIcon icon(Picture picture);

}  // namespace toolicons

}  // namespace app
