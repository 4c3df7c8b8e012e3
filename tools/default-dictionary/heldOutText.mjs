// The held-out text for bench/ksr: the forum prose that opens Dasher's French
// training text, up to where its news dispatches begin. The file was once
// Windows-1252, and its quotes, dashes and "œ" survive as C1 control
// characters; they are mapped back here.
// node heldOutText.mjs training_french_FR.txt > forum-fr.txt
import { readFileSync } from "node:fs";

const firstNewsLine = "Le budget consacré à ce changement d'image";

// Windows-1252 at 0x80 to 0x9F; holes stay as they are.
const windows1252 = {
    0x80: "€", 0x82: "‚", 0x83: "ƒ", 0x84: "„", 0x85: "…", 0x86: "†", 0x87: "‡", 0x88: "ˆ",
    0x89: "‰", 0x8a: "Š", 0x8b: "‹", 0x8c: "Œ", 0x8e: "Ž", 0x91: "‘", 0x92: "’", 0x93: "“",
    0x94: "”", 0x95: "•", 0x96: "–", 0x97: "—", 0x98: "˜", 0x99: "™", 0x9a: "š", 0x9b: "›",
    0x9c: "œ", 0x9e: "ž", 0x9f: "Ÿ",
};

const source = readFileSync(process.argv[2], "utf8");
const mended = source.replace(/[\u0080-\u009f]/g, (c) => windows1252[c.charCodeAt(0)] ?? c);
const lines = mended.split("\n");
const end = lines.findIndex((line) => line.startsWith(firstNewsLine));
if (end <= 0) {
    process.stderr.write("heldOutText: the news part was not found; is this Dasher's French text?\n");
    process.exit(1);
}
process.stdout.write(lines.slice(0, end).join("\n") + "\n");
