// Message boxes: their texts joined from several language texts, and the
// style of those that must be answered before TYPLO goes on.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

// Fills each "%s" of `format` with the next of `texts`, in order, and "%%"
// with "%". The texts are copied as they are, whatever their length and
// whatever they hold (a "%" in a text stays). A "%s" beyond the texts gives nothing.
std::wstring joinTexts(std::wstring_view format, std::initializer_list<std::wstring_view> texts);

// For a box with no owner window that holds the start or the end of the
// program until it is answered: it comes in front of the window the user
// works in (TYPLO may start at logon, or end, while another program has the
// foreground), rather than wait unseen behind it.
constexpr UINT mustAnswerBoxStyle = MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST;
