// The form tests' side in the page: real input and screen readers' views asked of the runner
// that drives the browser (platform/web/testing/chromium-run.mjs), read back when it answers, and
// what the live regions were given to say.
var WebDriver = {
    asked: 0,
    answers: {},
    answer: null,
    heard: [],
    // Keys as the browser's own key events give them: key, code, Windows key code, text.
    keys: [['Enter', 'Enter', 13, '\r'], [' ', 'Space', 32, ' '], ['Tab', 'Tab', 9, ''],
           ['Tab', 'Tab', 9, ''], ['ArrowLeft', 'ArrowLeft', 37, ''],
           ['ArrowRight', 'ArrowRight', 39, ''], ['ArrowUp', 'ArrowUp', 38, ''],
           ['ArrowDown', 'ArrowDown', 40, '']],
    // The DevTools protocol's bits of the modifiers held.
    modifiers: {alt: 1, control: 2, meta: 4, shift: 8},
    backTab: 3,
    buttons: {left: 1, right: 2, middle: 4},

    ask: function (request) {
        return new Promise(function (resolve) {
            request.id = ++WebDriver.asked;
            WebDriver.answers[request.id] = resolve;
            webDriver(JSON.stringify(request));
        });
    },
    answered: function (id, result) {
        var resolve = WebDriver.answers[id];
        delete WebDriver.answers[id];
        WebDriver.answer = result;
        resolve();
    },
    // The observer's reports come only once the program waits: what a form before this one
    // said, and had not yet been reported, is dropped; what is heard is taken up to now.
    listen: function () {
        if (WebDriver.observer)
            WebDriver.observer.takeRecords();
        WebDriver.heard = [];
        WebDriver.focusMoves = [];
        if (WebDriver.observer)
            return;
        WebDriver.observer = new MutationObserver(WebDriver.hear);
        WebDriver.observer.observe(document.body, {childList: true, subtree: true, attributes: true,
                                                   attributeOldValue: true,
                                                   attributeFilter: ['aria-activedescendant']});
        document.addEventListener('focusin', function (event) {
            WebDriver.hear(WebDriver.observer.takeRecords());
            WebDriver.focusMoved(event.target);
        });
    },
    hear: function (changes) {
        var before = new Map();
        changes.forEach(function (change) {
            if (change.type === 'attributes') {
                if (!before.has(change.target))
                    before.set(change.target, change.oldValue);
            } else if (change.target.classList && change.target.classList.contains('web-announcer'))
                change.addedNodes.forEach(function (added) {
                    WebDriver.heard.push({region: change.target, text: added.textContent});
                });
        });
        before.forEach(WebDriver.activeDescendantChanged);
    },
    // What the browser tells screen readers has the focus, as it tells them: each element that
    // takes it, and each new active descendant of the element that holds it. Kept as elements
    // of ours (a form's for its client area), whose names the accessibility tree gives.
    focusMoves: [],
    focusMoved: function (node) {
        var form = node.closest ? node.closest('.web-form') : null;
        var ours = node.classList && node.classList.contains('web-client') ? form : node;
        if (ours && ours.dataset && ours.dataset.webId)
            WebDriver.focusMoves.push(+ours.dataset.webId);
    },
    // What one task changed reaches screen readers as its outcome alone, as the browser
    // tells them of its accessibility tree once the task is done.
    activeDescendantChanged: function (was, node) {
        var active = node.getAttribute('aria-activedescendant');
        if (active && active !== was && document.activeElement === node && document.getElementById(active))
            WebDriver.focusMoved(document.getElementById(active));
    },
    focusMovesNow: function () {
        WebDriver.hear(WebDriver.observer.takeRecords());
        return WebDriver.focusMoves;
    },
    // The texts given to the announcer of one form (the element of that number) that screen
    // readers hear, told as that form's: each only where the accessibility tree tells its
    // announcer is a live region; the newest text of an announcer as the region holds it now,
    // which is all a reader reads of it, and none when it holds none. Another form's texts wait
    // for that form's driver.
    announced: [],
    // The texts being taken, whose regions the runner reads.
    taking: [],
    announcedNow: async function (form) {
        WebDriver.hear(WebDriver.observer.takeRecords());
        var ours = function (given) { return given.region.closest('.web-form') === Web.node(form); };
        var heard = WebDriver.heard.filter(ours);
        WebDriver.heard = WebDriver.heard.filter(function (given) { return !ours(given); });
        WebDriver.taking = heard;
        await WebDriver.ask({liveRegions: heard.length});
        var regions = WebDriver.answer;
        WebDriver.announced = [];
        heard.forEach(function (given, i) {
            var newest = !heard.slice(i + 1).some(function (later) { return later.region === given.region; });
            var text = newest ? regions[i].text : given.text;
            if (regions[i].live && text)
                WebDriver.announced.push(text);
        });
        return WebDriver.announced;
    },
    // The texts the forms' live regions hold now, as the accessibility tree gives them.
    held: [],
    heldNow: async function () {
        await WebDriver.ask({liveRegionsNow: document.querySelectorAll('.web-announcer').length});
        WebDriver.held = WebDriver.answer.map(function (region) { return region.text; })
            .filter(function (text) { return text; });
        return WebDriver.held;
    },

    centre: function (node) {
        var box = node.getBoundingClientRect();
        return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    },
    // A pointer event at `at`; `held` names the button held down during it, if any.
    mouse: function (type, at, button, held) {
        return ['Input.dispatchMouseEvent', {type: type, x: at.x, y: at.y, button: button || 'none',
                                             buttons: held ? WebDriver.buttons[held] : 0,
                                             clickCount: type === 'mouseMoved' ? 0 : 1}];
    },
    input: function (events) {
        return WebDriver.ask({input: events});
    },
    click: function (node, button) {
        var at = WebDriver.centre(node);
        return WebDriver.input([WebDriver.mouse('mouseMoved', at),
                                WebDriver.mouse('mousePressed', at, button, button),
                                WebDriver.mouse('mouseReleased', at, button)]);
    },
    // Pressed at the middle of `from`, moved to `to` and released there.
    slide: function (from, to) {
        return WebDriver.input([WebDriver.mouse('mouseMoved', from),
                                WebDriver.mouse('mousePressed', from, 'left', 'left'),
                                WebDriver.mouse('mouseMoved', to, 'left', 'left'),
                                WebDriver.mouse('mouseReleased', to, 'left')]);
    },
    // The pointer at the page's corner, away from the forms centred in it.
    rest: function () {
        return WebDriver.input([WebDriver.mouse('mouseMoved', {x: 0, y: 0})]);
    },
    keyEvents: function (key, code, virtualKey, text, modifiers) {
        var down = {type: text ? 'keyDown' : 'rawKeyDown', key: key, code: code,
                    windowsVirtualKeyCode: virtualKey, modifiers: modifiers};
        if (text) {
            down.text = text;
            down.unmodifiedText = text;
        }
        return [['Input.dispatchKeyEvent', down],
                ['Input.dispatchKeyEvent', {type: 'keyUp', key: key, code: code,
                                            windowsVirtualKeyCode: virtualKey, modifiers: modifiers}]];
    },
    // The page's own keys by name: code, Windows key code, and the modifier a key is.
    named: {Alt: ['AltLeft', 18, 1], Shift: ['ShiftLeft', 16, 8], F10: ['F10', 121, 0],
            Escape: ['Escape', 27, 0], Tab: ['Tab', 9, 0]},
    // Each key down in turn, the modifiers held so far with it, then each up in reverse.
    chord: function (names) {
        var modifiers = 0;
        var event = function (type, name) {
            var key = WebDriver.named[name];
            modifiers = type === 'keyUp' ? modifiers & ~key[2] : modifiers | key[2];
            return ['Input.dispatchKeyEvent', {type: type, key: name, code: key[0],
                                               windowsVirtualKeyCode: key[1], modifiers: modifiers}];
        };
        var down = names.map(function (name) { return event('rawKeyDown', name); });
        var up = names.slice().reverse().map(function (name) { return event('keyUp', name); });
        return WebDriver.input(down.concat(up));
    },
    // The newest box open in the page, or null.
    box: function () {
        var boxes = document.querySelectorAll('body > .web-modal > .web-box');
        return boxes.length ? boxes[boxes.length - 1] : null;
    },
    boxOnTop: function () {
        var box = WebDriver.box();
        var at = WebDriver.centre(box);
        return box.contains(document.elementFromPoint(at.x, at.y));
    },
    // The key with the modifiers `held` (by name, as WebDriver.modifiers names them) down,
    // BackTab as Tab with Shift.
    press: function (key, held) {
        var shown = WebDriver.keys[key];
        held.shift = held.shift || key === WebDriver.backTab;
        var modifiers = 0;
        for (var name in WebDriver.modifiers)
            modifiers |= held[name] ? WebDriver.modifiers[name] : 0;
        return WebDriver.input(WebDriver.keyEvents(shown[0], shown[1], shown[2], shown[3], modifiers));
    },
    type: function (text) {
        var events = [];
        for (var character of text)
            events = events.concat(WebDriver.keyEvents(character, '', 0, character, 0));
        return WebDriver.input(events);
    },
    // Through the bar's entry and each submenu's item on the way, clicked; a menu still open
    // after the last, as after a greyed item, is closed by a click on its bar's entry.
    choose: async function (bar, path) {
        var menu = Web.node(bar);
        for (var index of path) {
            var item = menu.webItems[index];
            await WebDriver.click(item, 'left');
            menu = item.webSubmenu;
        }
        if (Web.openMenus().length)
            await WebDriver.click(Web.node(bar).webItems[path[0]], 'left');
    },
    itemAt: function (bar, path) {
        var item = null;
        for (var menu = Web.node(bar), i = 0; i < path.length; ++i, menu = item.webSubmenu)
            item = menu.webItems[path[i]];
        return item;
    },

    // What the screen shows of the element, in device pixels: the runner's screenshot of the
    // device pixels wholly within its box (at a ratio that is no whole number, a pixel at its
    // edge is shared with what lies beside it), decoded here as the page decodes any picture.
    captured: null,
    capture: async function (id) {
        var box = Web.node(id).getBoundingClientRect();
        var ratio = window.devicePixelRatio || 1;
        var left = Math.ceil(box.left * ratio) / ratio;
        var top = Math.ceil(box.top * ratio) / ratio;
        await WebDriver.ask({screenshot: {x: left, y: top,
                                          width: Math.floor(box.right * ratio) / ratio - left,
                                          height: Math.floor(box.bottom * ratio) / ratio - top,
                                          scale: 1}});
        var png = Uint8Array.from(atob(WebDriver.answer), function (c) { return c.charCodeAt(0); });
        var bitmap = await createImageBitmap(new Blob([png], {type: 'image/png'}),
                                             {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
        var context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        WebDriver.captured = context.getImageData(0, 0, bitmap.width, bitmap.height);
    },

    // The element's place in its parent's area, or a form's client area at 0, 0.
    bounds: function (id, out) {
        var node = Web.node(id);
        var shown = (node.webInner || node).getBoundingClientRect();
        var parent = node.webInner ? null : node.parentNode;
        var origin = parent ? parent.getBoundingClientRect() : shown;
        var values = [shown.left - origin.left - (parent ? parent.clientLeft : 0),
                      shown.top - origin.top - (parent ? parent.clientTop : 0), shown.width, shown.height];
        for (var i = 0; i < 4; ++i)
            HEAP32[(out >> 2) + i] = Math.round(values[i]);
    },
    // The extent of the element's text as laid out.
    textSize: function (id, out) {
        var range = document.createRange();
        range.selectNodeContents(Web.node(id));
        var box = range.getBoundingClientRect();
        HEAP32[out >> 2] = Math.round(box.width);
        HEAP32[(out >> 2) + 1] = Math.round(box.height);
    },
    // The element of ours that holds the focus, a form's for its client area; 0 for none.
    focused: function () {
        var node = document.activeElement;
        var form = node && node.closest ? node.closest('.web-form') : null;
        if (!node || node === document.body || !form)
            return 0;
        return node.classList.contains('web-client') ? +form.dataset.webId : +(node.dataset.webId || 0);
    },
    // The place of an element at each frame: the frame's callbacks run in the order asked
    // for, so this one, asked after a ticker's, reads what the ticker's tick left to draw.
    watched: [],
    watching: null,
    watch: function (id) {
        var node = Web.node(id);
        var watching = WebDriver.watching = {};
        WebDriver.watched = [];
        var frame = function () {
            if (WebDriver.watching !== watching)
                return;
            WebDriver.watched.push([parseFloat(node.style.left), parseFloat(node.style.top)]);
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    },
    // Another window of the page, active while it shows.
    away: null,
    goAway: function () {
        var id = Web.createForm('', false, 40, 40, '#ffffff');
        WebDriver.away = id;
        Web.showForm(id);
        return WebDriver.click(Web.node(id).webInner, 'left');
    },
    // The other window gone, this form's caption clicked.
    comeBack: function (form) {
        Web.node(WebDriver.away).remove();
        Web.hideForm(WebDriver.away);
        return WebDriver.click(Web.node(form).querySelector('.web-title'), 'left');
    },
};
