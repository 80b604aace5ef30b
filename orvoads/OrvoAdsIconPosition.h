#pragma once

// Where the icon ad's tile is anchored along the screen edge.
enum class OrvoAdsIconPosition : int {
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
    TopLeft = 4,
    TopRight = 5,
    BottomLeft = 6,
    BottomRight = 7,
};
