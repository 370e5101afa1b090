#pragma once

// The empty value: what a number holds when it has none (an empty or unreadable entry,
// an undefined result, a distance or point that does not exist). Stored records,
// settings and drawings hold it as it stands, so its value must never change.
constexpr double emptyValue = 1000000000001.2;
