// The Speech API 5 interfaces as the platform's header declares them, and the
// class and interface identifiers speech output uses, defined here so the
// program needs no speech import library. (Named so that it never hides the
// platform's <sapi.h>, which it includes.)
#pragma once

#include <windows.h>

#include <objbase.h>
#include <sapi.h>

namespace sapi {

// {96749377-3391-11D2-9EE3-00C04F797396}
inline constexpr CLSID CLSID_SpVoice
    = { 0x96749377, 0x3391, 0x11D2, { 0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96 } };
// {6C44DF74-72B9-4992-A1EC-EF996E0422D4}
inline constexpr IID IID_ISpVoice
    = { 0x6C44DF74, 0x72B9, 0x4992, { 0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4 } };
// {A910187F-0C7A-45AC-92CC-59EDAFB77B53}
inline constexpr CLSID CLSID_SpObjectTokenCategory
    = { 0xA910187F, 0x0C7A, 0x45AC, { 0x92, 0xCC, 0x59, 0xED, 0xAF, 0xB7, 0x7B, 0x53 } };
// {2D3D3845-39AF-4850-BBF9-40B49780011D}
inline constexpr IID IID_ISpObjectTokenCategory
    = { 0x2D3D3845, 0x39AF, 0x4850, { 0xBB, 0xF9, 0x40, 0xB4, 0x97, 0x80, 0x01, 0x1D } };

} // namespace sapi
