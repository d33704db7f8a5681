#pragma once
// The limits of a schema window's zoom, in per mille: the zoom holds every zoom asked for
// between them, and the zoom tool and the zoom box stop at them.

inline constexpr int MinZoom = 125;
inline constexpr int MaxZoom = 4000;
