// How test failures print the layer's value types and lists of texts and points, so a report
// shows them.
#pragma once

#include "platform/values.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace doctest {

// doctest prints a value through the StringMaker of its type; each maker here builds the text as a
// std::string and returns it as a doctest String.
template <>
struct StringMaker<platform::Rect> {
    static String convert(const platform::Rect& r)
    {
        // For example "{left 10, top 20, width 30, height 40}", the same fields that Rect holds.
        return ("{left " + std::to_string(r.left) + ", top " + std::to_string(r.top) + ", width "
                + std::to_string(r.width) + ", height " + std::to_string(r.height) + "}")
            .c_str();
    }
};
template <>
struct StringMaker<platform::Size> {
    static String convert(const platform::Size& s)
    {
        // For example "640 x 480".
        return (std::to_string(s.width) + " x " + std::to_string(s.height)).c_str();
    }
};
template <>
struct StringMaker<platform::Point> {
    static String convert(const platform::Point& p)
    {
        return ("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")").c_str();
    }
};
template <>
struct StringMaker<platform::Colour> {
    static String convert(const platform::Colour& c)
    {
        // For example "rgb(255, 128, 0)", from the red, green and blue fields.
        return ("rgb(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", "
                + std::to_string(c.blue) + ")")
            .c_str();
    }
};
template <>
struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& texts)
    {
        // While joined is still just "{", its size is 1, so the first text gets no comma before
        // it: {"a", "b"}. An empty list prints "{}".
        std::string joined = "{";
        for (const std::string& text : texts)
            joined += (joined.size() > 1 ? ", \"" : "\"") + text + "\"";
        return (joined + "}").c_str();
    }
};
template <>
struct StringMaker<std::vector<platform::Point>> {
    static String convert(const std::vector<platform::Point>& points)
    {
        // Built as a doctest String from the Point maker's own text, so each point prints as it
        // does alone: {(1, 2), (3, 4)}.
        String joined = "{";
        for (std::size_t i = 0; i < points.size(); ++i)
            joined += (i ? ", " : "") + StringMaker<platform::Point>::convert(points[i]);
        return joined + "}";
    }
};

} // namespace doctest
