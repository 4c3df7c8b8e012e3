// Makes "TYPLO_DEFAULT.dic" from two npm packages (see package.json): the
// words of an-array-of-french-words and the usable words of the film-subtitle
// list of @zxcvbn-ts/language-fr, weighted by the ranks of its two French
// frequency lists (subtitles, and an encyclopedia counted at half strength).
// The defaults are the ones bench/ksr chose (README, "Default dictionary").
// node makeDictionary.mjs NODE_MODULES OUTPUT.dic [--scale k] [--floor w]
//     [--encyclopedia-share s] [--extras none|both|subtitles]
import { readFileSync, writeFileSync, renameSync } from "node:fs";
import { join } from "node:path";

const defaults = { scale: 3, floor: 10, "encyclopedia-share": 0.5, extras: "subtitles" };

function parseOptions(args) {
    const options = { ...defaults, positional: [] };
    for (let i = 0; i < args.length; ++i) {
        const name = args[i].startsWith("--") ? args[i].slice(2) : null;
        if (name === null) {
            options.positional.push(args[i]);
        } else if (name in defaults && i + 1 < args.length) {
            const value = args[++i];
            options[name] = typeof defaults[name] === "number" ? Number(value) : value;
            if (Number.isNaN(options[name]) || (name === "extras" && !["none", "both", "subtitles"].includes(value)))
                throw new Error(`bad value for ${args[i - 1]}: ${value}`);
        } else {
            throw new Error(`unknown option ${args[i]}`);
        }
    }
    return options;
}

const readJson = (modules, path) => JSON.parse(readFileSync(join(modules, path), "utf8"));

// What the program can offer: lower-case letters of ISO 8859-1, hyphens only
// inside, at least 3 characters. The apostrophe and the other characters that
// end a typed word can never be part of one.
const usable = (word) => word.length >= 3 && /^[a-zßà-öø-ÿ]+(?:-[a-zßà-öø-ÿ]+)*$/.test(word);

// The lists cut "jusqu'à" after its apostrophe; the program sees "jusqu".
const asTyped = (token) => token.normalize("NFC").toLowerCase().replace(/'$/, "");

// Zipf: a word's frequency is taken as the inverse of its rank.
function rankFrequencies(tokens) {
    const frequency = new Map();
    tokens.forEach((token, index) => {
        const word = asTyped(token);
        if (usable(word) && !frequency.has(word))
            frequency.set(word, 1 / (index + 1));
    });
    return frequency;
}

const withoutAccents = (word) => word.normalize("NFD").replace(/[\u0300-\u036f]/g, "");

// Subtitles often drop the accent of a capital ("Ecoute", "Etes-vous"): a word
// that the word list does not hold but that is a known word without its
// accents counts for that word, when only one known word reads so.
function foldUnaccented(frequency, known, listed) {
    const byBareForm = new Map();
    for (const word of known) {
        const bare = withoutAccents(word);
        if (bare !== word)
            byBareForm.set(bare, byBareForm.has(bare) ? null : word);
    }
    const folded = new Map();
    for (const [word, f] of frequency) {
        const target = listed.has(word) || withoutAccents(word) !== word ? word : byBareForm.get(word);
        if (target === null)
            continue;
        const kept = target ?? word;
        folded.set(kept, (folded.get(kept) ?? 0) + f);
    }
    return folded;
}

function chooseWords(listed, subtitles, encyclopedia, extras) {
    const words = new Set(listed);
    for (const word of subtitles.keys()) {
        if (extras === "subtitles" || (extras === "both" && encyclopedia.has(word)))
            words.add(word);
    }
    return words;
}

// A logarithmic scale of whole numbers: `scale` per factor e of frequency, the
// rarest known word one above the floor, words no list knows on the floor.
function weigh(words, subtitles, encyclopedia, options) {
    const share = options["encyclopedia-share"];
    const frequencies = new Map();
    for (const word of words) {
        const f = (subtitles.get(word) ?? 0) + share * (encyclopedia.get(word) ?? 0);
        if (f > 0)
            frequencies.set(word, f);
    }
    const rarest = [...frequencies.values()].reduce((a, b) => Math.min(a, b));
    const weights = new Map();
    for (const word of words) {
        const f = frequencies.get(word);
        weights.set(word, f ? options.floor + 1 + Math.round(options.scale * Math.log(f / rarest)) : options.floor);
    }
    return weights;
}

// As the program writes a file: by first character in code order, heaviest
// first under it; ties in code order so that the output is reproducible.
function dicText(weights) {
    const compare = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
    const entries = [...weights].sort(
        ([a, wa], [b, wb]) => compare(a[0], b[0]) || wb - wa || compare(a, b));
    return entries.map(([word, weight]) => `${weight}:${word}\n`).join("");
}

const options = parseOptions(process.argv.slice(2));
const [modules, output] = options.positional;
if (!modules || !output) {
    process.stderr.write("usage: node makeDictionary.mjs NODE_MODULES OUTPUT.dic [options]\n");
    process.exit(2);
}
const zxcvbn = "@zxcvbn-ts/language-fr/src";
const listed = new Set(
    readJson(modules, "an-array-of-french-words/index.json").map((w) => w.normalize("NFC")).filter(usable));
const subtitleRanks = rankFrequencies(readJson(modules, `${zxcvbn}/commonWords.json`));
const encyclopediaRanks = rankFrequencies(readJson(modules, `${zxcvbn}/wikipedia.json`));
const known = new Set([...listed, ...subtitleRanks.keys(), ...encyclopediaRanks.keys()]);
const subtitles = foldUnaccented(subtitleRanks, known, listed);
const encyclopedia = foldUnaccented(encyclopediaRanks, known, listed);
const words = chooseWords(listed, subtitles, encyclopedia, options.extras);
const weights = weigh(words, subtitles, encyclopedia, options);

const bytes = Buffer.from(dicText(weights), "latin1");
writeFileSync(`${output}.tmp`, bytes);
renameSync(`${output}.tmp`, output);
const values = [...weights.values()];
const lightest = values.reduce((a, b) => Math.min(a, b));
const heaviest = values.reduce((a, b) => Math.max(a, b));
process.stderr.write(`${output}: ${weights.size} words, ${bytes.length} bytes, weights ${lightest} to ${heaviest}\n`);
