#pragma once

#include <string>
#include <vector>

// The controls and menus of the three windows as plain data, from which the page draws them.

enum class ControlKind { Label, Frame, Option, Text, Button, Picture };

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

struct ControlRow {
    std::string name;
    ControlKind kind;
    std::string container; // "" for the window's client area, else the frame's name
    std::string caption;   // caption or initial text
    Twips box;             // relative to the container
    int tab;
    int foreColor;          // 0xRRGGBB, or -1 for the default
    int backColor;          // 0xRRGGBB, or -1 for the default
    std::string fontFamily; // "" for the window's font; "sans-serif" for the plain face
    double fontPoints;
    bool bold;
    bool centred;
    std::string accessibleName;
    std::string picture; // file name of the picture shown, or ""
};

struct MenuRow {
    std::string name;
    std::string menu; // "" for a menu of the bar, else the menu the entry belongs to
    std::string caption;
    bool separator;
    int code; // the selection code the entry sets, or -1
};

struct WindowTable {
    std::string name;
    std::string caption;
    int width; // client area, twips
    int height;
    std::vector<ControlRow> controls;
    std::vector<MenuRow> menus;
};

const std::vector<WindowTable>& WindowTables();
