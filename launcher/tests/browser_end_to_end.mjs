// The installed game folder served on 127.0.0.1 and tried in Chromium as a person would, with
// real input: the menu's captions hovered and clicked, each game opened in a window of its own,
// a tile of Zazavado dealt and slid, Тайномер played to its end against the computer, the
// missing game's error box; every box's text checked against what the programs' own texts and
// rules make of it. Once with a mouse and keys, once with touch, once offline after a first
// visit. It reads where to click from the page and waits on what it awaits.
// Usage: node --experimental-websocket browser_end_to_end.mjs CMAKE BUILD_DIR TEXTS_PROGRAM SCREENSHOTS
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {inFolder, serve} from '../../platform/web/site/serve.mjs';
import {click, consoleText, evaluate, exceptionText, launchChromium, pageGone} from '../../platform/web/testing/chromium.mjs';

const [cmake, buildDir, textsProgram, screenshots] = process.argv.slice(2);
// How long anything awaited may take before the test gives up on it.
const waitLimitMs = 20000;
const menuPage = 'launcher.html';

const runProgram = (command, args) => {
    const result = spawnSync(command, args, {encoding: 'utf8'});
    if (result.status !== 0)
        throw new Error(`${command} ${args.join(' ')}: ${result.stderr}`);
    return result.stdout;
};
// The texts of the programs (browser_texts.cpp), and the box that ends a game.
const texts = JSON.parse(runProgram('node', [textsProgram]));
const endOfGame = (winner, attempts, number) =>
    JSON.parse(runProgram('node', [textsProgram, 'end', winner, String(attempts), String(number)]));
// A box breaks its lines at a CR LF and at a lone CR.
const asShown = text => text.replace(/\r\n?/g, '\n');

let failures = 0;
const check = (condition, message) => {
    if (!condition) {
        ++failures;
        console.error('FAILED: ' + message);
    }
    return condition;
};
const checkText = (shown, expected, what) =>
    check(shown === expected, `${what}: ${JSON.stringify(shown)}, not ${JSON.stringify(expected)}`);

// Runs in every page before its own scripts: what the test reads of the forms, from the
// page's elements.
function pageSide() {
    const showing = node => !!node && node.getClientRects().length > 0
                            && getComputedStyle(node).visibility !== 'hidden';
    const place = node => {
        const box = node.getBoundingClientRect();
        return {left: box.left, top: box.top, width: box.width, height: box.height,
                x: box.left + box.width / 2, y: box.top + box.height / 2};
    };
    const shown = selector => [...document.querySelectorAll(selector)].filter(showing);
    const withText = (selector, text) => shown(selector).find(node => node.textContent === text);
    // A button tells its description as the end of its name: what the elements after itself
    // that name it hold.
    const describedBy = node => (node.getAttribute('aria-labelledby') ?? '').split(' ').slice(1)
        .map(id => document.getElementById(id)?.textContent ?? '').join(' ');
    // The field the label of this text names, shown or not.
    const fieldOf = label => {
        const named = [...document.querySelectorAll('.web-label')].find(node => node.textContent === label);
        return named && named.id ? document.querySelector(`[aria-labelledby="${named.id}"]`) : null;
    };
    window.EndToEnd = {
        form: () => {
            const frame = shown('.web-form:not(.web-box)')[0];
            return frame ? {title: frame.querySelector('.web-title').textContent, page: document.title} : null;
        },
        place: (selector, text) => {
            const node = withText(selector, text);
            return node ? place(node) : null;
        },
        colour: text => getComputedStyle(withText('.web-label', text)).color,
        boxes: () => shown('.web-box').map(box => ({
            title: box.querySelector('.web-title').textContent,
            // What shows: the text's own, not the part told to screen readers alone.
            text: [...box.querySelector('.web-box-text').childNodes].filter(node => node.nodeType === Node.TEXT_NODE)
                .map(node => node.data).join(''),
            error: !!box.querySelector('.web-box-error'),
            ok: place(box.querySelector('.web-box-buttons .web-button'))})),
        // A shown field and the mark beside it in its row, if any.
        field: label => {
            const node = fieldOf(label);
            if (!showing(node))
                return null;
            const at = place(node);
            const mark = [...node.parentNode.children].find(other => {
                const to = place(other);
                return other.classList.contains('web-label') && to.left >= at.left + at.width
                       && to.top < at.top + at.height && to.top + to.height > at.top;
            });
            return {value: node.value, focused: document.activeElement === node, place: at,
                    mark: mark ? mark.textContent : null};
        },
        value: label => fieldOf(label)?.value ?? null,
        focused: () => document.activeElement?.textContent ?? '',
        enabled: (selector, text) => withText(selector, text)?.getAttribute('aria-disabled') === 'false',
        tiles: () => shown('.web-client > .web-button').filter(node => /^\d+$/.test(node.textContent))
            .map(node => ({number: +node.textContent, left: parseFloat(node.style.left),
                           top: parseFloat(node.style.top), place: place(node),
                           description: describedBy(node)})),
    };
}

// Keys by name, as the browser's key events give them: code, Windows key code, text; a letter
// or a digit by itself.
const namedKeys = {Enter: ['Enter', 13, '\r'], Backspace: ['Backspace', 8, ''], F10: ['F10', 121, ''],
                   ArrowDown: ['ArrowDown', 40, ''], ArrowRight: ['ArrowRight', 39, '']};
const keyOf = name => namedKeys[name]
    ?? [(/\d/.test(name) ? 'Digit' : 'Key') + name.toUpperCase(), name.toUpperCase().charCodeAt(0), name];
// Ctrl, among the modifiers of the protocol's key events.
const control = 2;

// What `probe()` gives once it gives anything but null, undefined or false, asked again every
// 50 ms; a probe that throws is asked again too, and its last error told if the time runs out.
// A probe unanswered for 5 s counts as thrown: a page's evaluation can go unanswered for good
// when the page reloads meanwhile.
async function poll(what, probe) {
    const end = Date.now() + waitLimitMs;
    let thrown = '';
    for (;;) {
        try {
            let unanswered;
            const value = await Promise.race([probe(), new Promise((_, reject) => {
                unanswered = setTimeout(() => reject(new Error('the probe went unanswered')), 5000);
            })]).finally(() => clearTimeout(unanswered));
            if (value !== null && value !== undefined && value !== false)
                return value;
        } catch (error) {
            thrown = ` (${error.message})`;
        }
        if (Date.now() > end)
            throw new Error(`no ${what} after ${waitLimitMs / 1000} s${thrown}`);
        await new Promise(resolve => setTimeout(resolve, 50));
    }
}

// A page of the browser, attached to through its own session, in the run named `run`.
class Page {
    constructor(browser, sessionId, target, run) {
        this.browser = browser;
        this.run = run;
        this.sessionId = sessionId;
        this.targetId = target.targetId;
        this.openerId = target.openerId;
        // Named once the test knows what it shows.
        this.name = '';
    }
    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }
    // The value of `fn(...args)` in the page, a promise's once it settles.
    async call(fn, ...args) {
        return evaluate((method, params) => this.send(method, params),
                        `(${fn})(...${JSON.stringify(args)})`, this.name || this.targetId);
    }
    // What `fn(...args)` gives in the page once it gives anything but null, undefined or false;
    // while the page is still loading, it may throw.
    waitFor(what, fn, ...args) {
        return poll(what, () => this.call(fn, ...args)).catch(error => {
            throw new Error(`${this.name || this.targetId}: ${error.message}`);
        });
    }
    // The page in front, where a person looks and where the browser draws frames at full pace.
    front() {
        return this.send('Page.bringToFront');
    }
    async screenshot(name) {
        await this.front();
        const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
        writeFileSync(join(screenshots, `${this.run}-${name}.png`), Buffer.from(data, 'base64'));
    }
    // A key pressed and released; held with `modifiers`, it types nothing but may run `commands`.
    async key(name, modifiers = 0, commands = []) {
        const [code, windowsVirtualKeyCode, typed] = keyOf(name);
        const text = modifiers ? '' : typed;
        const common = {key: name, code, windowsVirtualKeyCode, modifiers};
        await this.send('Input.dispatchKeyEvent', {...common, type: text ? 'keyDown' : 'rawKeyDown', commands,
                                                   ...(text ? {text, unmodifiedText: text} : {})});
        await this.send('Input.dispatchKeyEvent', {...common, type: 'keyUp'});
    }
    async type(text) {
        for (const character of text)
            await this.key(character);
    }
}

// The run's pointer: a mouse, whose press and release make a click, or a finger, whose tap does.
const mouse = {
    hovers: true,
    move: (page, {x, y}) => page.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y}),
    click: (page, at) => click((method, params) => page.send(method, params), at),
};
const finger = {
    hovers: false,
    async click(page, {x, y}) {
        await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
        await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    },
};

// Each run: its pointer; whether the games' menus are worked by keys; whether a field is typed
// into by keys, Enter taking what it holds, or tapped and given an on-screen keyboard's text;
// whether it plays offline; its interval.
const runs = [
    {name: 'mouse', pointer: mouse, menuKeys: false, fieldKeys: true, interval: [1, 100]},
    {name: 'touch', pointer: finger, menuKeys: false, fieldKeys: false, interval: [10, 1000]},
    {name: 'offline', pointer: mouse, menuKeys: true, fieldKeys: true, offline: true, interval: [1, 100]},
];

// Chromium with every page attached to as it opens, set up before its first script runs.
async function openBrowser(run) {
    const browser = await launchChromium();
    const pages = [];
    browser.listen(async ({method, params, sessionId}) => {
        if (method === 'Target.attachedToTarget') {
            const session = params.sessionId;
            // Sent at once, in order, the page let run last: a page opened with no opener, in a
            // process of its own, answers its first commands only once it runs.
            const opened = params.targetInfo.type === 'page' ? new Page(browser, session, params.targetInfo, run.name) : null;
            const setUp = opened ? [opened.send('Runtime.enable'), opened.send('Page.enable'),
                                    opened.send('Page.addScriptToEvaluateOnNewDocument', {source: `(${pageSide})()`}),
                                    opened.send('Emulation.setFocusEmulationEnabled', {enabled: true})] : [];
            if (opened && run.pointer === finger)
                setUp.push(opened.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1}));
            if (params.waitingForDebugger)
                setUp.push(browser.send('Runtime.runIfWaitingForDebugger', {}, session));
            await Promise.all(setUp);
            if (opened)
                pages.push(opened);
        }
        if (method === 'Target.detachedFromTarget') {
            const gone = pages.find(each => each.sessionId === params.sessionId);
            if (gone)
                gone.closed = true;
        }
        const page = pages.find(each => each.sessionId === sessionId);
        if (page && method === 'Runtime.consoleAPICalled')
            console.log(`[${page.name || page.targetId}] ` + consoleText(params));
        else if (page && method === 'Runtime.exceptionThrown')
            check(false, `${page.name || page.targetId}: uncaught ${exceptionText(params.exceptionDetails)}`);
    });
    await browser.send('Target.setAutoAttach', {autoAttach: true, waitForDebuggerOnStart: true, flatten: true});
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
    const menu = await poll('menu page', () => pages.find(page => page.targetId === targetId));
    menu.name = 'menu';
    return {browser, pages, menu};
}

// The menu's form and its three captions shown.
async function awaitMenu(menu) {
    const form = await menu.waitFor('menu form', () => EndToEnd.form());
    checkText(form.title, '', 'the menu form\'s title');
    for (const caption of texts.menu.captions)
        await menu.waitFor(`caption ${caption}`, text => EndToEnd.place('.web-label', text), caption);
}

// Under the pointer a caption changes colour, and the others do not; off it, it has its own again.
async function hoverCaptions(run, menu) {
    const resting = {};
    for (const caption of texts.menu.captions)
        resting[caption] = await menu.call(text => EndToEnd.colour(text), caption);
    for (const caption of texts.menu.captions) {
        const at = await menu.call(text => EndToEnd.place('.web-label', text), caption);
        await run.pointer.move(menu, at);
        const lit = await menu.waitFor(`${caption} lit`, (text, colour) => {
            const now = EndToEnd.colour(text);
            return now !== colour && now;
        }, caption, resting[caption]);
        if (caption === texts.menu.captions[1])
            await menu.screenshot('menu-hover');
        for (const other of texts.menu.captions.filter(each => each !== caption))
            checkText(await menu.call(text => EndToEnd.colour(text), other), resting[other],
                      `${other}'s colour while ${caption} is lit (${lit})`);
        await run.pointer.move(menu, {x: 5, y: 5});
        await menu.waitFor(`${caption} back to its colour`, (text, colour) => EndToEnd.colour(text) === colour,
                           caption, resting[caption]);
    }
}

const openedBy = (opener, pages) => pages.filter(page => page.openerId === opener.targetId);

// A click on a caption opens its game in a window of its own, given only the menu's folder and
// no hold on the menu's page.
async function openGame(run, session, address, caption, page, title) {
    const {menu, pages} = session;
    const before = pages.length;
    await menu.front();
    const resting = await menu.call(text => EndToEnd.colour(text), caption);
    await run.pointer.click(menu, await menu.call(text => EndToEnd.place('.web-label', text), caption));
    const game = await poll(`window of ${caption}`, () => openedBy(menu, pages.slice(before))[0]);
    // A finger lifted is no pointer over the caption.
    if (!run.pointer.hovers)
        checkText(await menu.call(text => EndToEnd.colour(text), caption), resting, `${caption}'s colour after the tap`);
    game.name = title;
    await game.front();
    const form = await game.waitFor(`${title} form`, () => EndToEnd.form());
    checkText(form.title, title, `${caption}'s form title`);
    checkText(form.page, title, `${caption}'s page title`);
    checkText(await game.call(() => location.href), `${new URL(page, address)}?directory=${encodeURIComponent(address)}`,
              `${caption}'s address`);
    check(await game.call(() => window.opener === null), `${title}'s page can reach the menu's`);
    check((await game.call(() => EndToEnd.boxes())).length === 0, `a box came with ${title}`);
    const opened = openedBy(menu, pages.slice(before)).length;
    check(opened === 1, `${caption} opened ${opened} windows`);
    return game;
}

// Through a game's menu bar to an item, by the pointer or by keys.
async function choose(run, game, path) {
    if (run.menuKeys) {
        await game.key('F10');
        await game.waitFor(`${path[0]} focused`, text => EndToEnd.focused() === text, path[0]);
        for (let step = 1; step < path.length; ++step) {
            await game.key(step === 1 ? 'ArrowDown' : 'ArrowRight');
            for (let tries = 0; tries < 8 && await game.call(() => EndToEnd.focused()) !== path[step]; ++tries)
                await game.key('ArrowDown');
            checkText(await game.call(() => EndToEnd.focused()), path[step], 'the item reached by keys');
        }
        await game.key('Enter');
        return;
    }
    for (const [step, item] of path.entries()) {
        const selector = step === 0 ? '.web-menubar > .web-menuitem' : '.web-menu > .web-menuitem';
        const at = await game.waitFor(`menu item ${item}`, (chosen, text) => EndToEnd.place(chosen, text),
                                      selector, item);
        await run.pointer.click(game, at);
    }
}

// "OK" pressed by Enter, or clicked.
async function closeBox(run, page, box, byKeys) {
    if (byKeys)
        await page.key('Enter');
    else
        await run.pointer.click(page, box.ok);
    await page.waitFor('the box closed', () => EndToEnd.boxes().length === 0);
}

// "Новая игра" deals the tiles; a tile beside the empty cell, clicked, slides into it and rests
// there, telling its new place.
async function slideTile(run, puzzle) {
    check((await puzzle.call(() => EndToEnd.tiles())).length === 0, 'tiles before the deal');
    await choose(run, puzzle, [texts.puzzle.game, texts.puzzle.newGame]);
    const tiles = await puzzle.waitFor('15 tiles', () => EndToEnd.tiles().length === 15 && EndToEnd.tiles());
    await puzzle.screenshot('puzzle-dealt');
    const columns = [...new Set(tiles.map(tile => tile.left))].sort((a, b) => a - b);
    const rows = [...new Set(tiles.map(tile => tile.top))].sort((a, b) => a - b);
    if (!check(columns.length === 4 && rows.length === 4, `the tiles stand in ${columns.length} columns, ${rows.length} rows`))
        return;
    const cellOf = tile => ({column: columns.indexOf(tile.left), row: rows.indexOf(tile.top)});
    let empty = null;
    for (let row = 0; row < 4; ++row)
        for (let column = 0; column < 4; ++column)
            if (!tiles.some(tile => cellOf(tile).row === row && cellOf(tile).column === column))
                empty = {row, column};
    const moving = tiles.find(tile => {
        const cell = cellOf(tile);
        return Math.abs(cell.row - empty.row) + Math.abs(cell.column - empty.column) === 1;
    });
    await run.pointer.click(puzzle, moving.place);
    const told = texts.puzzle.tilePlaces[empty.row][empty.column].beside;
    const rested = await puzzle.waitFor(`tile ${moving.number} at rest in the empty cell`, (number, left, top, description) => {
        const tile = EndToEnd.tiles().find(each => each.number === number);
        return tile.left === left && tile.top === top && tile.description === description && EndToEnd.tiles();
    }, moving.number, columns[empty.column], rows[empty.row], told);
    for (const tile of rested.filter(each => each.number !== moving.number)) {
        const was = tiles.find(each => each.number === tile.number);
        check(tile.left === was.left && tile.top === was.top, `tile ${tile.number} moved too`);
    }
    check((await puzzle.call(() => EndToEnd.boxes())).length === 0, 'a box after one slide');
    await puzzle.screenshot('puzzle-slid');
}

// "Выход" ends the game: the window the menu opened for it goes, as a program's window does.
// A game's page opened by hand stays, with nothing of the form left in it.
async function quitPuzzle(run, session, address, puzzle) {
    // The window may go before the last event of the key or the click that chose the item is
    // answered, or sent.
    await choose(run, puzzle, [texts.puzzle.game, texts.puzzle.exit]).catch(error => {
        if (!pageGone(error))
            throw error;
    });
    await poll('the puzzle\'s window gone', () => puzzle.closed);

    const {browser, pages} = session;
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
    const direct = await poll('the puzzle opened by hand', () => pages.find(page => page.targetId === targetId));
    direct.name = 'puzzle opened by hand';
    await direct.send('Page.navigate', {url: address + 'Data/Zazavado.html'});
    await direct.front();
    await direct.waitFor('its form', () => EndToEnd.form());
    await choose(run, direct, [texts.puzzle.game, texts.puzzle.exit]);
    await direct.waitFor('its form gone', () => !EndToEnd.form() && !document.querySelector('.web-form'));
    // The page would have been told to close by now, with the form.
    await new Promise(resolve => setTimeout(resolve, 500));
    check(!direct.closed, 'the puzzle opened by hand closed itself');
    check((await direct.call(() => EndToEnd.boxes())).length === 0, 'a box after "Выход"');
    await browser.send('Target.closeTarget', {targetId});
}

// Replaces a field's text as the run's player does: by keys in the focused field, or by a tap
// at the field's end, Backspace and an on-screen keyboard's text.
async function enter(run, game, label, text) {
    const field = await game.waitFor(`field ${label}`, name => EndToEnd.field(name), label);
    if (run.fieldKeys) {
        check(field.focused, `the field ${label} has no focus`);
        await game.key('a', control, ['selectAll']);
        await game.type(text);
    } else {
        await run.pointer.click(game, {x: field.place.left + field.place.width - 3, y: field.place.y});
        await game.waitFor(`${label} focused`, name => EndToEnd.field(name)?.focused, label);
        for (const _ of field.value)
            await game.key('Backspace');
        await game.send('Input.insertText', {text});
    }
    checkText(await game.call(name => EndToEnd.field(name)?.value, label), text, `the field ${label}`);
}

// A new game against the computer on an interval entered; then guesses halving what the marks
// leave, until a box tells who won: its text exactly the one the tries and the number make.
async function playGuess(run, guess) {
    const [from, to] = run.interval;
    await choose(run, guess, [texts.guess.game, texts.guess.newGame, texts.guess.vsComputer]);
    const {From, To, Player, Computer} = texts.guess.labels;
    await guess.waitFor(`${From} focused`, name => EndToEnd.field(name)?.focused, From);
    await enter(run, guess, From, String(from));
    if (run.fieldKeys) {
        await guess.key('Enter');
        await guess.waitFor(`${To} focused`, name => EndToEnd.field(name)?.focused, To);
        await enter(run, guess, To, String(to));
        await guess.key('Enter');
    } else {
        await enter(run, guess, To, String(to));
        await run.pointer.click(guess, await guess.call(text => EndToEnd.place('.web-button', text),
                                                        texts.guess.setInterval));
    }
    await guess.waitFor('the game under way', (name, accept) =>
        EndToEnd.field(name) && EndToEnd.enabled('.web-menubar > .web-menuitem', accept), Player, texts.guess.acceptGuess);

    let [lower, upper] = [from, to];
    let computerGuess = await guess.call(name => EndToEnd.value(name), Computer);
    const narrow = (guessed, mark, whose) => {
        if (mark === texts.guess.greater)
            upper = Math.min(upper, guessed - 1);
        else if (check(mark === texts.guess.less, `the mark beside ${whose}'s ${guessed}: ${JSON.stringify(mark)}`))
            lower = Math.max(lower, guessed + 1);
    };
    for (let turn = 1; ; ++turn) {
        if (!check(lower <= upper && turn <= 40, `the marks leave ${lower}..${upper} at turn ${turn}`))
            return;
        const guessed = Math.floor((lower + upper) / 2);
        await enter(run, guess, Player, String(guessed));
        if (run.fieldKeys)
            await guess.key('Enter');
        else
            await run.pointer.click(guess, await guess.call(text => EndToEnd.place('.web-menubar > .web-menuitem', text),
                                                            texts.guess.acceptGuess));
        const outcome = await guess.waitFor(`turn ${turn} taken`, (computer, before) => {
            const boxes = EndToEnd.boxes();
            const now = EndToEnd.value(computer);
            return (boxes.length > 0 || now !== before) && {boxes, computerGuess: now};
        }, Computer, computerGuess);
        // The computer guesses only after a miss of the player's.
        const computerGuessed = outcome.computerGuess !== computerGuess;
        computerGuess = outcome.computerGuess;
        if (outcome.boxes.length) {
            const expected = computerGuessed ? endOfGame('second', turn, Number(computerGuess))
                                             : endOfGame('first', turn, guessed);
            check(outcome.boxes.length === 1, `${outcome.boxes.length} boxes at the end`);
            const [box] = outcome.boxes;
            checkText(box.text, asShown(expected), 'the end of the game\'s box');
            checkText(box.title, texts.guess.title, 'the end of the game\'s box title');
            check(!box.error, 'the end of the game came in an error box');
            console.log(`${run.name}: ${computerGuessed ? 'the computer' : 'the player'} won at turn ${turn}`);
            await guess.screenshot('guess-end-box');
            await closeBox(run, guess, box, run.fieldKeys);
            return;
        }
        const marks = await guess.call((player, computer) =>
            [EndToEnd.field(player)?.mark, EndToEnd.field(computer)?.mark], Player, Computer);
        narrow(guessed, marks[0], 'the player');
        narrow(Number(computerGuess), marks[1], 'the computer');
        if (turn === 1)
            await guess.screenshot('guess-under-way');
    }
}

// "Reriviru" names a game that is not there: the menu's error box, and no window. The box
// names the program's file in the menu's current directory, the folder its page stands for.
async function missingGame(run, session) {
    const {menu, pages} = session;
    const before = pages.length;
    const caption = texts.menu.captions[2];
    await menu.front();
    await run.pointer.click(menu, await menu.call(text => EndToEnd.place('.web-label', text), caption));
    const boxes = await menu.waitFor('the error box', () => EndToEnd.boxes().length > 0 && EndToEnd.boxes());
    check(boxes.length === 1, `${boxes.length} boxes for ${caption}`);
    const [box] = boxes;
    checkText(box.text, `Cannot start "/directory/Data/Rezu". ${texts.noSuchFile}.`, `${caption}'s box`);
    checkText(box.title, texts.menu.boxTitle, `${caption}'s box title`);
    check(box.error, `${caption}'s box shows no error icon`);
    check(openedBy(menu, pages.slice(before)).length === 0, `${caption} opened a window`);
    await menu.screenshot('missing-game-box');
    await closeBox(run, menu, box, false);
}

// A call into the page that fails answers as a failure, and the menu goes on: here the folder is
// one that no page's address resolves against, as the page held for a given `mailto:x/` before
// it took only folders of the site. The game's page is not found: the menu's error box, no
// window, and the captions still light.
async function unresolvedFolder(run, session) {
    const {menu, pages} = session;
    const before = pages.length;
    const caption = texts.menu.captions[1];
    await menu.front();
    await menu.call(() => { Module.directory = 'mailto:x/'; });
    await run.pointer.click(menu, await menu.call(text => EndToEnd.place('.web-label', text), caption));
    const boxes = await menu.waitFor('the error box', () => EndToEnd.boxes().length > 0 && EndToEnd.boxes());
    check(boxes.length === 1, `${boxes.length} boxes for ${caption} in no folder`);
    checkText(boxes[0].text, `Cannot start "/directory/Data/Тайномер". ${texts.noSuchFile}.`,
              `${caption}'s box in no folder`);
    check(openedBy(menu, pages.slice(before)).length === 0, `${caption} opened a window in no folder`);
    await closeBox(run, menu, boxes[0], false);
    if (run.pointer.hovers)
        await hoverCaptions(run, menu);
}

// Waits for the folder's service worker to take the menu's page, then ends the server and
// loads the page again: from here on the folder is offline.
async function goOffline(menu, closeServer, address) {
    await menu.waitFor('the service worker active', async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration?.active?.state === 'activated' && !!navigator.serviceWorker.controller;
    });
    await closeServer();
    const reached = await fetch(address).then(() => true, () => false);
    check(!reached, 'the server still answers');
    // The reload is told by the page's own mark going, not by the command's answer, which a
    // page taken over by its worker as it reloads may never give.
    await menu.waitFor('the page marked', () => (window.loadedBefore = true));
    menu.send('Page.reload').catch(() => {});
    await menu.waitFor('the menu loaded again', () => !window.loadedBefore);
}

async function tryFolder(run, folder) {
    const {address, close: closeServer} = await serve(inFolder(folder));
    const session = await openBrowser(run);
    const {menu, browser} = session;
    try {
        await menu.send('Page.navigate', {url: address + menuPage});
        await awaitMenu(menu);
        if (run.offline) {
            await goOffline(menu, closeServer, address);
            await awaitMenu(menu);
        }
        await menu.screenshot('menu');
        if (run.pointer.hovers)
            await hoverCaptions(run, menu);
        const [puzzleCaption, guessCaption] = texts.menu.captions;
        const puzzle = await openGame(run, session, address, puzzleCaption, 'Data/Zazavado.html', texts.puzzle.title);
        await slideTile(run, puzzle);
        await quitPuzzle(run, session, address, puzzle);
        const guess = await openGame(run, session, address, guessCaption, 'Data/Тайномер.html', texts.guess.title);
        await playGuess(run, guess);
        await missingGame(run, session);
        await unresolvedFolder(run, session);
    } catch (error) {
        check(false, `${run.name}: ${error.message}`);
        for (const page of session.pages.filter(each => each.name))
            await page.screenshot(`failed-${page.name}`).catch(() => {});
    } finally {
        await closeServer();
        await browser.end();
    }
}

rmSync(screenshots, {recursive: true, force: true});
mkdirSync(screenshots, {recursive: true});
const folder = mkdtempSync(join(tmpdir(), 'game-folder-'));
try {
    runProgram(cmake, ['--install', buildDir, '--prefix', folder]);
    for (const run of runs) {
        const before = failures;
        const started = performance.now();
        await tryFolder(run, folder);
        console.log(`${run.name}: ${failures === before ? 'passed' : 'FAILED'} in ${((performance.now() - started) / 1000).toFixed(1)} s`);
    }
} finally {
    rmSync(folder, {recursive: true, force: true});
}
console.log(failures ? `${failures} failures; screenshots in ${screenshots}` : `all checks passed; screenshots in ${screenshots}`);
process.exit(failures ? 1 : 0);
