// The colour vocabulary of the restructurer: how each direct-colour application
// renders the twelve standard colours, and the five-line colour tables written
// for the colour-table applications.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tw::rules {

/// A colour as red, green and blue values.
struct Rgb {
  int red;
  int green;
  int blue;
};

/// An application's rendering of the standard colours 1 to 12, in order.
using Palette = std::array<Rgb, 12>;

/// Applause II.
inline constexpr Palette kApplausePalette = {{{0, 0, 0},
                                              {0, 0, 255},
                                              {0, 128, 0},
                                              {191, 0, 0},
                                              {255, 36, 0},
                                              {201, 102, 36},
                                              {191, 0, 191},
                                              {0, 255, 255},
                                              {255, 255, 0},
                                              {255, 194, 166},
                                              {0, 128, 255},
                                              {255, 255, 255}}};

/// WordPerfect.
inline constexpr Palette kWordPerfectPalette = {{{0, 0, 0},
                                                 {0, 36, 201},
                                                 {0, 162, 0},
                                                 {182, 0, 0},
                                                 {255, 36, 0},
                                                 {170, 85, 0},
                                                 {113, 0, 113},
                                                 {0, 235, 255},
                                                 {255, 210, 0},
                                                 {255, 153, 117},
                                                 {97, 112, 194},
                                                 {255, 255, 255}}};

/// PowerPoint.
inline constexpr Palette kPowerPointPalette = {{{0, 0, 0},
                                                {0, 0, 255},
                                                {0, 128, 0},
                                                {191, 0, 0},
                                                {255, 36, 0},
                                                {168, 87, 0},
                                                {191, 0, 191},
                                                {0, 255, 255},
                                                {255, 255, 0},
                                                {255, 184, 153},
                                                {0, 128, 255},
                                                {255, 255, 255}}};

/// COREL DRAW: the shared palette with its own colour 5.
inline constexpr Palette kCorelDrawPalette = {{{0, 0, 0},
                                               {0, 0, 255},
                                               {0, 128, 0},
                                               {191, 0, 0},
                                               {250, 71, 0},
                                               {168, 87, 0},
                                               {191, 0, 191},
                                               {0, 255, 255},
                                               {255, 255, 0},
                                               {255, 191, 120},
                                               {0, 128, 255},
                                               {255, 255, 255}}};

/// PageMaker, Persuasion, Hollywood and Word for Windows.
inline constexpr Palette kSharedPalette = {{{0, 0, 0},
                                            {0, 0, 255},
                                            {0, 128, 0},
                                            {191, 0, 0},
                                            {255, 36, 0},
                                            {168, 87, 0},
                                            {191, 0, 191},
                                            {0, 255, 255},
                                            {255, 255, 0},
                                            {255, 191, 120},
                                            {0, 128, 255},
                                            {255, 255, 255}}};

/// The five data lines of a Colour Table of the twelve colours in percent.
using ColourTableLines = std::array<std::string_view, 5>;

/// The standard colour table of the normalised text form.
inline constexpr ColourTableLines kStandardColourTable = {
    "      1       0       0       0       0      14      79       0",
    "     63       0      71       0       0     100      14       0",
    "     79      40      14      44       0      44       0      92",
    "    100     100      83       0     100      60      46      38",
    "     44      76     100     100     100"};

/// 35mm Express.
inline constexpr ColourTableLines k35mmExpressColourTable = {
    "      1       0       0       0       0       0     100       0",
    "    100       0      75      14       0     100       0       0",
    "     67      34       0      98       0     100       0      99",
    "     85      75      75      23     100      50      46      38",
    "     44      76     100     100     100"};

/// Lotus 123.
inline constexpr ColourTableLines kLotus123ColourTable = {
    "      1       0       0       0       0       0     100       0",
    "    100       0     100       0       0     100      67      67",
    "     67      33       0      67       0      67       0      67",
    "     67     100      67      33      67      33       0      33",
    "     33     100     100     100     100"};

/// Ventura.
inline constexpr ColourTableLines kVenturaColourTable = {
    "      1       0       0       0       0       0     100       0",
    "     50       0      75       0       0     100      28       0",
    "     66      34       0      98       0     100       0      99",
    "     85      98      99       0     100      76      65       0",
    "     50     100     100     100     100"};

/// The colour key of a colour: its three values' digits run together, the
/// form in which a normaliser compares a colour data line.
std::string ColourKey(const Rgb& colour);

/// The data line a formatter writes for a colour: three values, each
/// right-aligned in seven columns.
std::string ColourLine(const Rgb& colour);

}  // namespace tw::rules
