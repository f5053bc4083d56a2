// The browser benchmark: each program's page against a page written by hand with the same form
// and no WebAssembly, from navigation to the form first drawn, in pairs; what a player
// downloads for each page; and the time of a slide in the puzzle's page. Serves the game folder
// on 127.0.0.1 to headless Chromium; prints a table and writes it to RESULTS.
// Usage: node --experimental-websocket bench.mjs GAME_FOLDER RESULTS [--pairs N] [--slides N]
//    or: node --experimental-websocket bench.mjs GAME_FOLDER --trace DIRECTORY
//        one load of each page and of its page written by hand under DevTools tracing, each
//        written to DIRECTORY for the Performance panel, in place of the benchmark.
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {serve, inFolder} from '../../platform/web/site/serve.mjs';
import {click} from '../../platform/web/testing/chromium.mjs';
import {Browser} from './devtools.mjs';

const [folder, results, ...rest] = process.argv.slice(2);
if (!folder || !results || (results === '--trace' && !rest[0])) {
    console.error('usage: bench.mjs GAME_FOLDER RESULTS [--pairs N] [--slides N]\n'
                  + '    or: bench.mjs GAME_FOLDER --trace DIRECTORY');
    process.exit(1);
}
const option = (name, fallback) => {
    const at = rest.indexOf('--' + name);
    return at >= 0 ? rest[at + 1] : fallback;
};
const pairs = Number(option('pairs', '40'));
const slides = Number(option('slides', '101'));
const traceDirectory = results === '--trace' ? rest[0] : '';
const startUpTarget = 1.10;
const downloadTargetKb = 300;
const slideLimitMs = 300;

// The pages written by hand, served beside the pages they stand against, so that they find
// the folder's font and picture by the same addresses.
const referenceDirectory = dirname(fileURLToPath(import.meta.url));
const programs = [
    {name: 'launcher', page: 'launcher.html', reference: 'launcher.reference.html'},
    {name: 'Тайномер', page: 'Data/Тайномер.html', reference: 'Data/Тайномер.reference.html'},
    {name: 'Zazavado', page: 'Data/Zazavado.html', reference: 'Data/Zazavado.reference.html'},
];

// The file a path of the site names: the folder's, or a page written by hand or their style.
const inRoot = inFolder(folder);
const fileOf = path => {
    const reference = path.match(/\/(?:([^/]+)\.reference\.html|(reference\.css))$/);
    if (reference)
        return join(referenceDirectory, reference[1] ? reference[1] + '.html' : reference[2]);
    return inRoot(path);
};
const {address: site, close: closeServer} = await serve(fileOf);
const urlOf = page => site + page.split('/').map(encodeURIComponent).join('/');

// Given to both pages before any script of their own. The form is first drawn at the end of the
// first frame rendered once the form's frame (the page's first element of role "dialog") is
// laid out, every font face the page asked for has loaded and each picture of the form is
// loaded: checked in each animation frame's callback, which runs before that frame's style,
// layout and paint; a message posted from it arrives after them. Times are from navigation
// start. The WebAssembly's compilation and instantiation are timed as they happen.
const probe = `
window.benchTimes = {};
(function () {
    var original = WebAssembly.instantiateStreaming;
    if (original)
        WebAssembly.instantiateStreaming = function () {
            benchTimes.wasmStart = performance.now();
            return original.apply(this, arguments).then(function (result) {
                benchTimes.wasmReady = performance.now();
                return result;
            });
        };
})();
// The browser reports a paint's time once the frame is presented, after the frame's message.
var firstContentfulPaint = new Promise(function (resolve) {
    new PerformanceObserver(function (entries) {
        entries.getEntriesByName('first-contentful-paint').forEach(function (entry) {
            resolve(entry.startTime);
        });
    }).observe({type: 'paint', buffered: true});
});
window.benchFormDrawn = new Promise(function (resolve) {
    var ready = function () {
        var form = document.querySelector('[role=dialog]');
        if (!form || !form.offsetWidth)
            return false;
        if (benchTimes.formShown === undefined)
            benchTimes.formShown = performance.now();
        if (document.fonts.status !== 'loaded')
            return false;
        return Array.prototype.every.call(form.querySelectorAll('img'), function (image) {
            return image.complete && image.naturalWidth > 0;
        });
    };
    var frame = function () {
        if (!ready())
            return requestAnimationFrame(frame);
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
            benchTimes.drawn = performance.now();
            firstContentfulPaint.then(function (time) {
                benchTimes.firstContentfulPaint = time;
                resolve(benchTimes);
            });
        };
        channel.port2.postMessage(0);
    };
    requestAnimationFrame(frame);
});
`;

const browser = await Browser.start();

// Loads `page` in a fresh browser context and waits for its form to be drawn; calls `during`
// with the page's session first, and `after` with it once the form is drawn, which gives what
// the load's `afterwards` holds.
const load = async (page, {during, after} = {}) => {
    const tab = await browser.newPage();
    try {
        await tab.send('Page.enable');
        await tab.send('Page.addScriptToEvaluateOnNewDocument', {source: probe});
        if (during)
            await during(tab);
        await tab.send('Page.navigate', {url: urlOf(page)});
        const times = await withTimeout(tab.evaluate('benchFormDrawn'), 20000, page + ': no form drawn');
        const resources = await tab.evaluate(`performance.getEntriesByType('resource').map(function (entry) {
            return {name: decodeURIComponent(entry.name), end: entry.responseEnd};
        })`);
        return {...times, resources, afterwards: after && await after(tab)};
    } finally {
        await tab.close();
    }
};
const withTimeout = (promise, ms, message) => Promise.race([promise,
    new Promise((_, reject) => setTimeout(() => reject(new Error(message)), ms))]);

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quartiles = values => {
    const sorted = [...values].sort((a, b) => a - b);
    return [sorted[Math.floor(sorted.length / 4)], sorted[Math.floor((sorted.length * 3) / 4)]];
};
const fixed = (value, decimals = 1) => value.toFixed(decimals);

// Start-up, in pairs: the program's page and the page written by hand one after the other,
// the order alternating from pair to pair; the programs interleaved, so that a slow spell of
// the machine falls on all alike. Two pairs first that are not counted.
const startUps = async () => {
    const samples = programs.map(() => ({page: [], reference: [], ratios: [], firstPaintRatios: []}));
    const warmUp = 2;
    for (let pair = 0; pair < warmUp + pairs; ++pair)
        for (const [i, program] of programs.entries()) {
            const order = pair % 2 ? ['reference', 'page'] : ['page', 'reference'];
            const times = {};
            for (const side of order)
                times[side] = await load(program[side]);
            if (pair < warmUp)
                continue;
            const sample = samples[i];
            sample.page.push(times.page);
            sample.reference.push(times.reference);
            sample.ratios.push(times.page.drawn / times.reference.drawn);
            sample.firstPaintRatios.push(times.page.firstContentfulPaint / times.reference.firstContentfulPaint);
        }
    return samples;
};

// Where the program's page spends its time to the form drawn: medians of when each file
// arrived, of the WebAssembly's compilation and of the form's showing.
const breakdown = loads => {
    const at = pick => fixed(median(loads.map(pick)));
    const arrival = suffix => loads[0].resources.some(entry => entry.name.endsWith(suffix))
        ? at(times => times.resources.find(entry => entry.name.endsWith(suffix)).end) : '-';
    return [arrival('.js'), arrival('.wasm'), loads[0].wasmReady === undefined ? '-' : at(times => times.wasmReady),
            arrival('.jpg'), arrival('tahoma.ttf'), at(times => times.formShown), at(times => times.drawn)];
};

const startUpTable = samples => {
    let table = '| page | program\'s page, median ms (middle half) | written by hand, median ms (middle half) '
        + '| ratio, median of pairs (middle half) | first contentful paint ratio, median of pairs |\n'
        + '|---|---|---|---|---|\n';
    let met = true;
    for (const [i, program] of programs.entries()) {
        const sample = samples[i];
        const span = values => {
            const [low, high] = quartiles(values);
            return `${fixed(median(values))} (${fixed(low)}–${fixed(high)})`;
        };
        const ratios = quartiles(sample.ratios);
        const ratio = median(sample.ratios);
        met = met && ratio <= startUpTarget;
        table += `| ${program.page} | ${span(sample.page.map(times => times.drawn))} `
            + `| ${span(sample.reference.map(times => times.drawn))} | ${fixed(ratio, 2)} `
            + `(${fixed(ratios[0], 2)}–${fixed(ratios[1], 2)}) | ${fixed(median(sample.firstPaintRatios), 2)} |\n`;
    }
    table += `\nForm first drawn, ${pairs} pairs of each page, against the page written by hand: `
        + `target ${fixed(startUpTarget, 2)} at most: ${met ? 'met' : 'NOT MET'}.\n`;
    table += '\nWhere the program\'s page spends its time, medians in ms from navigation: '
        + 'script and WebAssembly arrived, WebAssembly compiled and instantiated, picture and '
        + 'font arrived, form shown, form drawn:\n\n| page | script | WebAssembly | instantiated '
        + '| picture | font | form shown | form drawn |\n|---|---|---|---|---|---|---|---|\n';
    for (const [i, program] of programs.entries())
        table += `| ${program.page} | ${breakdown(samples[i].page).join(' | ')} |\n`;
    return {table, met};
};

// What a player's browser fetches for each page, compressed as a server would send it.
const downloads = async () => {
    let table = '| page | file | bytes | gzip -9 | brotli 11 |\n|---|---|---:|---:|---:|\n';
    let met = true;
    const summary = [];
    for (const program of programs) {
        const fetched = new Map();
        let stopListening;
        await load(program.page, {
            during: async tab => {
                stopListening = tab.listen((method, params) => {
                    if (method === 'Network.requestWillBeSent') {
                        const path = decodeURIComponent(new URL(params.request.url).pathname);
                        fetched.set(path, (fetched.get(path) ?? 0) + 1);
                    }
                });
                await tab.send('Network.enable');
            },
            // Whatever the page fetches shortly after its form shows counts too.
            after: () => new Promise(resolve => setTimeout(resolve, 1000)),
        });
        stopListening();
        const sums = {own: [0, 0, 0], font: [0, 0, 0], picture: [0, 0, 0]};
        for (const [path, times] of [...fetched].sort()) {
            const file = fileOf(path);
            const data = readFileSync(file);
            const sizes = [data.length, gzipSync(data, {level: 9}).length,
                           brotliCompressSync(data, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                              [constants.BROTLI_PARAM_SIZE_HINT]: data.length}}).length];
            const kind = path.endsWith('.ttf') ? 'font' : path.endsWith('.jpg') ? 'picture' : 'own';
            sizes.forEach((size, i) => sums[kind][i] += size);
            const twice = times > 1 ? ` (fetched ${times} times, counted once)` : '';
            table += `| ${program.page} | ${path.slice(1)}${twice} | ${sizes.join(' | ')} |\n`;
        }
        const kb = bytes => fixed(bytes / 1000);
        table += `| ${program.page} | **page, scripts, WebAssembly** | ${sums.own.join(' | ')} |\n`;
        met = met && sums.own[1] / 1000 <= downloadTargetKb;
        summary.push(`${program.page} ${kb(sums.own[1])} KB gzip, ${kb(sums.own[2])} KB brotli `
                     + `(font ${kb(sums.font[1])} KB, picture ${kb(sums.picture[1])} KB gzip, apart)`);
    }
    table += `\nDownloaded for each page, KB of 1000 bytes: ${summary.join('; ')}; target `
        + `${downloadTargetKb} KB at most, gzip: ${met ? 'met' : 'NOT MET'}.\n`;
    return {table, met};
};

// Slides of the puzzle in its page, a tile beside the empty cell back and forth, through the
// browser's own input: the time between the tile's steps as the page moves it, and from the
// click (the button's release) to the tile at rest in the empty cell.
const slideRow = async () => {
    const {afterwards} = await load('Data/Zazavado.html', {after: async tab => {
        const clickAt = ([x, y]) => click(tab.send, {x, y});
        const centreOf = selector => tab.evaluate(`(function () {
            var box = ${selector}.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        })()`);
        const item = (list, caption) => `Array.prototype.find.call(document.querySelectorAll('${list}'),
            function (node) { return node.textContent === '${caption}'; })`;
        // A new game, through the menu.
        await clickAt(await centreOf(item('.web-menubar > .web-menuitem', 'Игра')));
        await clickAt(await centreOf(item('.web-menu.web-open > .web-menuitem', 'Новая игра')));
        await tab.evaluate(slideRecorder);
        const framePeriodMs = await tab.evaluate('benchFramePeriod()');
        const timings = [];
        for (let run = 0; run < slides; ++run) {
            const target = await tab.evaluate('benchArmSlide()');
            await clickAt(target);
            timings.push(await withTimeout(tab.evaluate('benchSlide'), 5000, 'a slide did not come to rest'));
        }
        return {framePeriodMs, timings};
    }});
    const {framePeriodMs, timings} = afterwards;
    const fiveSteps = timings.every(timing => timing.steps.length === 5);
    const msPerStep = timings.filter(timing => timing.steps.length >= 2)
        .map(timing => (timing.steps.at(-1) - timing.steps[0]) / (timing.steps.length - 1));
    const clickMs = timings.map(timing => timing.restMs);
    const slowest = Math.max(...clickMs);
    const met = slowest < slideLimitMs && fiveSteps;
    const table = `\nA slide of the puzzle in its page, over ${timings.length} slides: median `
        + `${fixed(median(msPerStep), 2)} ms between steps, against a frame of ${fixed(framePeriodMs, 2)} ms; `
        + `click to tile at rest median ${fixed(median(clickMs), 2)} ms, slowest ${fixed(slowest, 2)} ms`
        + (slowest < slideLimitMs ? `, every slide under ${slideLimitMs} ms` : `, OVER ${slideLimitMs} ms`)
        + '.' + (fiveSteps ? '' : ' Some slides did not show five steps.') + '\n';
    return {table, met};
};

// In the puzzle's page: finds a tile beside the empty cell and watches its slide.
const slideRecorder = `
window.benchFramePeriod = function () {
    return new Promise(function (resolve) {
        var times = [];
        var frame = function (now) {
            times.push(now);
            if (times.length < 61)
                return requestAnimationFrame(frame);
            var gaps = times.slice(1).map(function (time, i) { return time - times[i]; }).sort(function (a, b) { return a - b; });
            resolve(gaps[gaps.length >> 1]);
        };
        requestAnimationFrame(frame);
    });
};
window.benchArmSlide = function () {
    var tiles = Array.prototype.filter.call(document.querySelectorAll('.web-client > .web-button'),
        function (node) { return /^[0-9]+$/.test(node.textContent) && node.offsetWidth; });
    var at = function (node) { return [parseFloat(node.style.left), parseFloat(node.style.top)]; };
    var places = tiles.map(at);
    var left = Math.min.apply(null, places.map(function (place) { return place[0]; }));
    var top = Math.min.apply(null, places.map(function (place) { return place[1]; }));
    var size = tiles[0].offsetWidth;
    var empty = null;
    for (var row = 0; row < 4 && !empty; ++row)
        for (var column = 0; column < 4 && !empty; ++column) {
            var cell = [left + column * size, top + row * size];
            if (!places.some(function (place) { return place[0] === cell[0] && place[1] === cell[1]; }))
                empty = cell;
        }
    var tile = tiles.find(function (node, i) {
        return Math.abs(places[i][0] - empty[0]) + Math.abs(places[i][1] - empty[1]) === size;
    });
    var steps = [];
    var clicked = 0;
    var observer = new MutationObserver(function () {
        var now = performance.now();
        var place = at(tile);
        if (!clicked)
            return;
        steps.push(now - clicked);
        if (place[0] === empty[0] && place[1] === empty[1]) {
            observer.disconnect();
            window.removeEventListener('click', onClick, true);
            resolveSlide({steps: steps, restMs: now - clicked});
        }
    });
    var resolveSlide;
    window.benchSlide = new Promise(function (resolve) { resolveSlide = resolve; });
    var onClick = function (event) { clicked = event.timeStamp; };
    window.addEventListener('click', onClick, true);
    observer.observe(tile, {attributes: true, attributeFilter: ['style']});
    var box = tile.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
};
`;

// One load of each page and of its page written by hand, each after a load not traced.
const traces = async () => {
    mkdirSync(traceDirectory, {recursive: true});
    const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline',
        'disabled-by-default-devtools.timeline.frame', 'v8', 'v8.execute', 'v8.wasm',
        'disabled-by-default-v8.cpu_profiler', 'blink.user_timing', 'loading', 'latencyInfo'];
    for (const program of programs)
        for (const side of ['page', 'reference']) {
            await load(program[side]);
            const events = [];
            let complete;
            const completed = new Promise(resolve => complete = resolve);
            const stopListening = browser.listen(undefined, (method, params) => {
                if (method === 'Tracing.dataCollected')
                    events.push(...params.value);
                else if (method === 'Tracing.tracingComplete')
                    complete();
            });
            await browser.send('Tracing.start', {traceConfig: {includedCategories: categories},
                                                 transferMode: 'ReportEvents'});
            await load(program[side]);
            await browser.send('Tracing.end');
            await completed;
            stopListening();
            const file = join(traceDirectory, program.name + (side === 'page' ? '' : '.reference') + '.json');
            writeFileSync(file, JSON.stringify({traceEvents: events}));
            console.log(file);
        }
};

// The rows, printed and written to RESULTS; false when a slide misses its limit, the only
// target that fails the benchmark, as on the desktop; the others are told.
const benchmark = async () => {
    const startUp = startUpTable(await startUps());
    const download = await downloads();
    const slide = await slideRow();
    const table = `## In the browser (headless Chromium)\n\n${startUp.table}\n${download.table}${slide.table}`;
    console.log(table);
    mkdirSync(dirname(results), {recursive: true});
    writeFileSync(results, table);
    return slide.met;
};

let status = 0;
try {
    if (traceDirectory)
        await traces();
    else if (!await benchmark())
        status = 1;
} catch (error) {
    console.error('bench: ' + error.message);
    status = 1;
}
await closeServer();
await browser.stop();
process.exit(status);
