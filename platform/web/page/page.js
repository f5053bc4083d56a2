// The page's side of the browser back end: the forms and controls as the page's own elements,
// and the queue of their input, which the program's message loop takes event by event.
var Web = {
    // Kinds of event by name, numbered by the program as it starts, and the layer's rule of
    // keys: for each key by name, the number of the layer's key that it is with each
    // combination of modifiers held (Shift 1, Ctrl 2, Alt 4, Meta 8), or -1
    // (platform::web::numberPageInput).
    event: {},
    keyRule: {},
    elements: [null],
    queue: [],
    wake: null,
    activeForm: 0,
    topLayer: 10,
    // The layers of the open boxes, the newest last: only the newest takes input.
    boxes: [],

    add: function (node) {
        Web.elements.push(node);
        var id = Web.elements.length - 1;
        if (node.dataset)
            node.dataset.webId = id;
        return id;
    },
    node: function (id) {
        return Web.elements[id];
    },
    post: function (id, type, a, b) {
        Web.queue.push([id, type, a | 0, b | 0]);
        if (Web.wake) {
            var wake = Web.wake;
            Web.wake = null;
            wake();
        }
    },
    // Resolves when an event is queued, or after `timeoutMs` when that is not negative.
    nextEvent: function (timeoutMs) {
        return new Promise(function (resolve) {
            if (Web.queue.length)
                return resolve();
            var timer = timeoutMs >= 0 ? setTimeout(function () { Web.wake = null; resolve(); }, timeoutMs) : 0;
            Web.wake = function () { clearTimeout(timer); resolve(); };
        });
    },
    text: function (pointer) {
        return UTF8ToString(pointer);
    },
    // A copy of `text` in the program's memory, which the program frees (platform::web::taken).
    copyText: function (text) {
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    },
    // Where a control's children go: a form's client area, a group box's own area.
    inner: function (id) {
        var node = Web.node(id);
        return node.webInner || node;
    },
    font: function (node, family, pixels, bold) {
        // The family asked for first, then the stand-in of like metrics the page ships.
        node.style.fontFamily = '"' + family + '", "Tahoma", sans-serif';
        node.style.fontSize = pixels + 'px';
        node.style.fontWeight = bold ? 'bold' : 'normal';
    },
    place: function (node, left, top, width, height) {
        node.style.left = left + 'px';
        node.style.top = top + 'px';
        node.style.width = width + 'px';
        node.style.height = height + 'px';
    },
    child: function (parent, tag, className, left, top, width, height) {
        var node = document.createElement(tag);
        node.className = className;
        Web.place(node, left, top, width, height);
        Web.inner(parent).appendChild(node);
        var id = Web.add(node);
        Web.reportKeys(node, id);
        return id;
    },
    formOf: function (node) {
        var form = node.closest('.web-form');
        return form ? +form.dataset.webId : 0;
    },
    // While a box is open the forms under it stay where they are: nothing rises over a box.
    activate: function (form) {
        var frame = Web.node(form);
        if (Web.activeForm === form || Web.boxes.length)
            return;
        frame.style.zIndex = ++Web.topLayer;
        if (Web.activeForm && Web.node(Web.activeForm))
            Web.node(Web.activeForm).classList.remove('web-active');
        Web.activeForm = form;
        frame.classList.add('web-active');
        Web.post(form, Web.event.activated);
    },
    // The pointer's reports of a control, through pointer events, so that a touch is a click.
    reportPointer: function (node, id) {
        node.addEventListener('pointerdown', function (event) {
            // A touch's hold on the element is let go, so that its coming and going follow the
            // finger as a mouse's do.
            node.releasePointerCapture(event.pointerId);
            Web.post(id, Web.event.pressed, event.button === 0);
            // The release is still the pressed element's wherever it happens, as a desktop
            // window keeps a pressed mouse; a press the browser takes away is released outside.
            var release = function (up) {
                if (up.pointerId !== event.pointerId)
                    return;
                window.removeEventListener('pointerup', release, true);
                window.removeEventListener('pointercancel', release, true);
                // Inside only where the element itself is hit: not under a box or a menu
                // that opened over it meanwhile.
                var under = up.type === 'pointerup' && document.elementFromPoint(up.clientX, up.clientY);
                var inside = !!under && node.contains(under);
                Web.post(id, Web.event.released, up.button === 0, inside);
            };
            window.addEventListener('pointerup', release, true);
            window.addEventListener('pointercancel', release, true);
        });
        node.addEventListener('pointerenter', function () { Web.post(id, Web.event.entered); });
        node.addEventListener('pointerleave', function () { Web.post(id, Web.event.left); });
    },
    reportFocus: function (node, id) {
        node.addEventListener('focus', function () { Web.post(id, Web.event.focused); });
    },
    // The keys the layer takes of an element go to it, pressed while the focus lies in the
    // element: not to the browser, nor to the element's own listeners, added after this one,
    // nor to any element it lies in. Until the layer tells them, it takes none.
    reportKeys: function (node, id) {
        node.webKeys = 0;
        node.addEventListener('keydown', function (event) {
            if (!Object.prototype.hasOwnProperty.call(Web.keyRule, event.key))
                return;
            var held = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                       (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
            var key = Web.keyRule[event.key][held];
            if (key < 0 || !(node.webKeys & (1 << key)))
                return;
            event.preventDefault();
            event.stopImmediatePropagation();
            Web.post(id, Web.event.key, key);
        });
    },
    // The set the layer tells: a bit for each key, as the layer numbers them.
    takeKeys: function (id, keys) {
        Web.node(id).webKeys = keys;
    },

    // A window's title bar: its caption, and a close box that takes no focus.
    captionBar: function (caption) {
        var bar = document.createElement('div');
        bar.className = 'web-caption';
        bar.webTitle = document.createElement('span');
        bar.webTitle.className = 'web-title';
        bar.webTitle.textContent = caption;
        bar.webClose = document.createElement('button');
        bar.webClose.className = 'web-close';
        bar.webClose.tabIndex = -1;
        bar.webClose.textContent = '\u00d7';
        bar.appendChild(bar.webTitle);
        bar.appendChild(bar.webClose);
        return bar;
    },

    createForm: function (caption, tool, width, height, colour) {
        var frame = document.createElement('div');
        frame.className = 'web-form' + (tool ? ' web-tool' : '');
        // A desktop window, not a document: a screen reader stays in its focus mode while the
        // focus is in a form, so that keys typed go to the controls, as in a window of its own.
        frame.setAttribute('role', 'application');
        frame.style.display = 'none';
        var bar = Web.captionBar(caption);
        var title = bar.webTitle;
        var close = bar.webClose;
        close.setAttribute('aria-label', '\u00d7');
        var client = document.createElement('div');
        client.className = 'web-client';
        client.tabIndex = -1;
        client.style.width = width + 'px';
        client.style.height = height + 'px';
        client.style.background = colour;
        frame.appendChild(bar);
        frame.appendChild(client);
        frame.webInner = client;
        frame.webTitle = title;
        frame.setAttribute('aria-label', caption);
        var announcer = document.createElement('div');
        announcer.className = 'web-announcer';
        announcer.setAttribute('aria-live', 'polite');
        frame.appendChild(announcer);
        frame.webAnnouncer = announcer;
        frame.inert = Web.boxes.length > 0;
        document.body.appendChild(frame);
        var id = Web.add(frame);
        Web.reportKeys(frame, id);
        close.addEventListener('pointerdown', function (event) { event.preventDefault(); });
        close.addEventListener('click', function () { Web.post(id, Web.event.close); });
        frame.addEventListener('pointerdown', function () { Web.activate(id); }, true);
        frame.addEventListener('focusin', function () { Web.activate(id); });
        client.addEventListener('focus', function () { Web.post(id, Web.event.focused); });
        // A move is told of the element of ours under the pointer alone, as a desktop tells
        // it of the window under it, not of the windows that window lies in.
        client.addEventListener('pointermove', function (event) {
            var over = event.target.closest('[data-web-id]');
            if (over)
                Web.post(+over.dataset.webId, Web.event.moved);
        });
        return id;
    },
    showForm: function (id) {
        var frame = Web.node(id);
        var first = frame.style.display === 'none' && !frame.webShown;
        frame.style.display = '';
        if (first) {
            frame.webShown = true;
            // Centred in the page's visible area, in whole pixels.
            var left = Math.max(0, Math.floor((window.innerWidth - frame.offsetWidth) / 2));
            var top = Math.max(0, Math.floor((window.innerHeight - frame.offsetHeight) / 2));
            frame.style.left = left + window.scrollX + 'px';
            frame.style.top = top + window.scrollY + 'px';
            // The page is named by its first form, as a program's taskbar button is.
            if (!Web.titled) {
                Web.titled = true;
                document.title = frame.webTitle.textContent;
                Web.keepFolder();
            }
        }
        Web.activate(id);
    },
    hideForm: function (id) {
        var frame = Web.node(id);
        frame.style.display = 'none';
        if (Web.activeForm === id) {
            Web.activeForm = 0;
            frame.classList.remove('web-active');
        }
    },
    // What the live regions were given in the task that runs now, which no reader has heard yet:
    // the page's accessibility reaches readers once the task is done.
    unheard: [],
    announce: function (id, text) {
        // A new text node is what a live region's readers speak, even a text said before.
        var region = Web.node(id).webAnnouncer;
        region.textContent = '';
        region.appendChild(document.createTextNode(text));
        if (!Web.unheard.length)
            setTimeout(function () { Web.unheard = []; });
        Web.unheard.push(text);
    },

    createLabel: function (parent, caption, left, top, width, height) {
        var id = Web.child(parent, 'div', 'web-label', left, top, width, height);
        var node = Web.node(id);
        node.textContent = caption;
        Web.reportPointer(node, id);
        // A screen reader's click, with no pointer behind it; a pointer's is the layer's own.
        node.webReaderClick = function (event) {
            if (event.detail === 0)
                Web.post(id, Web.event.clicked);
        };
        return id;
    },
    // The browser gives an element that listens for clicks a default action that clicks it,
    // and leaves it the text it is to screen readers.
    offerClick: function (node, clickable) {
        if (clickable)
            node.addEventListener('click', node.webReaderClick);
        else
            node.removeEventListener('click', node.webReaderClick);
    },
    createEdit: function (parent, text, left, top, width, height) {
        var id = Web.child(parent, 'input', 'web-edit', left, top, width, height);
        var node = Web.node(id);
        node.type = 'text';
        node.value = text;
        node.spellcheck = false;
        node.autocomplete = 'off';
        Web.reportFocus(node, id);
        // Each character is reported while the field's text is still the old one, and taken
        // once its handler is done (Web.take); Enter is reported and kept out, as on Windows.
        node.addEventListener('keydown', function (event) {
            if (event.isComposing)
                return;
            if (event.key === 'Enter') {
                event.preventDefault();
                Web.post(id, Web.event.typed, 13);
            } else if (event.key === 'Backspace' && !(event.ctrlKey || event.altKey || event.metaKey)) {
                event.preventDefault();
                Web.post(id, Web.event.typed, 8, 1);
            }
        });
        // What is typed by a key, one character at a time.
        node.addEventListener('beforeinput', function (event) {
            if (Web.taking || !event.data || event.inputType.indexOf('insert') !== 0
                || event.inputType.indexOf('Composition') >= 0)
                return;
            if (event.cancelable)
                event.preventDefault();
            for (var character of event.data)
                Web.post(id, Web.event.typed, character.codePointAt(0), event.cancelable);
        });
        // An input method's text, once, as it is committed: while it composes, the browser
        // puts it in the field and it cannot be kept back, so the field has it already.
        node.addEventListener('compositionend', function (event) {
            for (var character of event.data || '')
                Web.post(id, Web.event.typed, character.codePointAt(0), 0);
        });
        return id;
    },
    // The field takes a character reported to the program: at its selection, as typing would
    // have, and into the browser's own undo while it has the focus; a backspace (8) deletes.
    take: function (id, code) {
        var node = Web.node(id);
        if (!node)
            return;
        if (document.activeElement === node) {
            Web.taking = true;
            document.execCommand(code === 8 ? 'delete' : 'insertText', false, String.fromCodePoint(code));
            Web.taking = false;
            return;
        }
        var start = node.selectionStart;
        var end = node.selectionEnd;
        if (code === 8 && start === end)
            start = Math.max(0, start - (/[\udc00-\udfff]/.test(node.value[start - 1]) ? 2 : 1));
        node.setRangeText(code === 8 ? '' : String.fromCodePoint(code), start, end, 'end');
    },
    createButton: function (parent, caption, left, top, width, height) {
        var id = Web.child(parent, 'button', 'web-button', left, top, width, height);
        var node = Web.node(id);
        node.type = 'button';
        node.textContent = caption;
        Web.reportFocus(node, id);
        // Enter presses a button as the layer takes it, and as a desktop button has it, not
        // by the browser's own press with whatever modifier is held.
        node.addEventListener('keydown', function (event) {
            if (event.key === 'Enter')
                event.preventDefault();
        });
        node.addEventListener('click', function () { Web.post(id, Web.event.clicked); });
        return id;
    },
    createGroupBox: function (parent, caption, left, top, width, height) {
        var id = Web.child(parent, 'div', 'web-group', left, top, width, height);
        var node = Web.node(id);
        node.setAttribute('role', 'group');
        var frame = document.createElement('div');
        frame.className = 'web-group-frame';
        var legend = document.createElement('span');
        legend.className = 'web-group-caption';
        legend.textContent = caption;
        node.appendChild(frame);
        node.appendChild(legend);
        node.setAttribute('aria-label', caption);
        return id;
    },
    createImage: function (parent, left, top, width, height) {
        var id = Web.child(parent, 'canvas', 'web-image', left, top, width, height);
        Web.node(id).setAttribute('role', 'img');
        return id;
    },
    // The canvas holds one pixel per device pixel of its area.
    imagePixels: function (id, out) {
        var node = Web.node(id);
        var ratio = window.devicePixelRatio || 1;
        HEAP32[out >> 2] = Math.ceil(parseFloat(node.style.width) * ratio);
        HEAP32[(out >> 2) + 1] = Math.ceil(parseFloat(node.style.height) * ratio);
    },
    showPicture: function (id, width, height, rgba) {
        var node = Web.node(id);
        var ratio = window.devicePixelRatio || 1;
        node.width = Math.ceil(parseFloat(node.style.width) * ratio);
        node.height = Math.ceil(parseFloat(node.style.height) * ratio);
        var context = node.getContext('2d');
        context.clearRect(0, 0, node.width, node.height);
        if (!width || !height)
            return;
        var pixels = context.createImageData(width, height);
        pixels.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
        context.putImageData(pixels, 0, 0);
    },

    // The menu bar: entries of the page's own elements; a submenu opens below its entry, or
    // beside its item, by the pointer or by the keyboard (F10 or Alt, the arrows, Enter, Escape).
    createMenuBar: function (form, left, top, width, height) {
        var id = Web.child(form, 'div', 'web-menubar', left, top, width, height);
        var bar = Web.node(id);
        bar.setAttribute('role', 'menubar');
        bar.webMenu = id;
        bar.webItems = [];
        var frame = Web.node(form);
        // As on Windows, Alt or F10 takes the bar as it is let go, when no other key and no
        // button went down since it did: Alt+Shift, which switches the keyboard's layout, or
        // Alt+Tab to another window leaves the focus where it was. Seen before the controls'
        // own handling of a key, which may keep the key to itself.
        var pressed = null;
        frame.addEventListener('keydown', function (event) {
            var menuKey = (event.key === 'Alt' || event.key === 'F10')
                          && !event.ctrlKey && !event.metaKey && !event.shiftKey;
            if (menuKey)
                event.preventDefault();
            if (!event.repeat)
                pressed = menuKey && !pressed ? event.key : null;
        }, true);
        frame.addEventListener('keyup', function (event) {
            if (event.key !== pressed)
                return;
            pressed = null;
            event.preventDefault();
            if (document.activeElement && document.activeElement.classList.contains('web-menuitem'))
                Web.closeMenus();
            else if (bar.webItems[0])
                Web.enterMenus(bar.webItems[0]);
        }, true);
        frame.addEventListener('pointerdown', function () { pressed = null; }, true);
        window.addEventListener('blur', function () { pressed = null; });
        return id;
    },
    createSubmenu: function (menu, caption) {
        var owner = Web.node(menu);
        var item = Web.menuItem(owner, caption, true);
        var list = document.createElement('div');
        list.className = 'web-menu';
        list.setAttribute('role', 'menu');
        list.style.display = 'none';
        list.webItems = [];
        list.webOpener = item;
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
        item.webSubmenu = list;
        Web.menuRoot(owner).parentNode.appendChild(list);
        var id = Web.add(list);
        item.addEventListener('click', function () { Web.toggleMenu(list); });
        item.addEventListener('pointerenter', function () {
            if (Web.openMenus().length && !owner.classList.contains('web-menubar'))
                Web.openMenu(list, false);
            else if (Web.openMenus().length && Web.openMenus()[0] !== list)
                Web.openMenu(list, false);
        });
        return id;
    },
    addMenuItem: function (menu, caption, enabled) {
        var owner = Web.node(menu);
        var item = Web.menuItem(owner, caption, enabled);
        var index = owner.webItems.length - 1;
        item.addEventListener('click', function () {
            if (item.getAttribute('aria-disabled') === 'true')
                return;
            Web.closeMenus();
            Web.post(menu, Web.event.chosen, index);
        });
    },
    setMenuItemEnabled: function (menu, index, enabled) {
        var item = Web.node(menu).webItems[index];
        item.setAttribute('aria-disabled', enabled ? 'false' : 'true');
    },
    menuItem: function (owner, caption, enabled) {
        var item = document.createElement('div');
        item.className = 'web-menuitem';
        item.setAttribute('role', 'menuitem');
        item.setAttribute('aria-disabled', enabled ? 'false' : 'true');
        item.tabIndex = -1;
        item.textContent = caption;
        owner.appendChild(item);
        owner.webItems.push(item);
        item.addEventListener('pointerdown', function (event) { event.preventDefault(); });
        item.addEventListener('keydown', function (event) { Web.menuKey(owner, item, event); });
        return item;
    },
    menuRoot: function (menu) {
        while (menu.webOpener)
            menu = menu.webOpener.parentNode;
        return menu;
    },
    openMenus: function () {
        return Array.prototype.slice.call(document.querySelectorAll('.web-menu.web-open'));
    },
    // Opens `list`, closing every open menu that is not on its way from the bar.
    openMenu: function (list, focusFirst) {
        var way = [];
        for (var menu = list; menu.webOpener; menu = menu.webOpener.parentNode)
            way.push(menu);
        Web.openMenus().forEach(function (open) {
            if (way.indexOf(open) < 0)
                Web.closeMenu(open);
        });
        var opener = list.webOpener;
        var box = opener.getBoundingClientRect();
        var container = list.parentNode.getBoundingClientRect();
        var below = opener.parentNode.classList.contains('web-menubar');
        list.style.left = (below ? box.left : box.right) - container.left + 'px';
        list.style.top = (below ? box.bottom : box.top) - container.top + 'px';
        list.style.display = '';
        list.classList.add('web-open');
        opener.setAttribute('aria-expanded', 'true');
        if (focusFirst && list.webItems.length)
            list.webItems[0].focus();
    },
    closeMenu: function (list) {
        list.style.display = 'none';
        list.classList.remove('web-open');
        list.webOpener.setAttribute('aria-expanded', 'false');
    },
    // The element that held the focus as the keyboard took the menus: it has it back as they
    // close, so that the keys go on where they went and the layer's control keeps the focus.
    focusBeforeMenus: null,
    enterMenus: function (item) {
        var held = document.activeElement;
        if (!held || !held.classList.contains('web-menuitem'))
            Web.focusBeforeMenus = held;
        item.focus();
    },
    leaveMenus: function () {
        var back = Web.focusBeforeMenus;
        Web.focusBeforeMenus = null;
        var held = document.activeElement;
        if (!held || !held.classList.contains('web-menuitem'))
            return;
        if (back && back !== document.body)
            back.focus({preventScroll: true});
        // One that can no longer take it leaves the focus to no element, as a blur does.
        if (document.activeElement === held)
            held.blur();
    },
    closeMenus: function () {
        var open = Web.openMenus();
        open.forEach(Web.closeMenu);
        Web.leaveMenus();
        return open.length > 0;
    },
    // A press outside the open menus closes them, and goes on to what it pressed, as it does
    // out of a menu on Windows.
    pressOutsideMenus: function (event) {
        var target = event.target;
        if (Web.openMenus().length && !(target.closest && target.closest('.web-menu, .web-menubar')))
            Web.closeMenus();
    },
    toggleMenu: function (list) {
        if (list.classList.contains('web-open') && list.webOpener.parentNode.classList.contains('web-menubar'))
            Web.closeMenus();
        else
            Web.openMenu(list, false);
    },
    menuKey: function (owner, item, event) {
        var items = owner.webItems;
        var at = items.indexOf(item);
        var onBar = owner.classList.contains('web-menubar');
        var step = function (by) { items[(at + by + items.length) % items.length].focus(); };
        var handled = true;
        switch (event.key) {
        case 'ArrowRight':
            if (onBar) step(1);
            else if (item.webSubmenu) Web.openMenu(item.webSubmenu, true);
            else Web.barStep(owner, 1);
            break;
        case 'ArrowLeft':
            if (onBar) step(-1);
            else if (owner.webOpener && !owner.webOpener.parentNode.classList.contains('web-menubar')) {
                Web.closeMenu(owner);
                owner.webOpener.focus();
            } else Web.barStep(owner, -1);
            break;
        case 'ArrowDown':
            if (onBar && item.webSubmenu) Web.openMenu(item.webSubmenu, true);
            else if (!onBar) step(1);
            break;
        case 'ArrowUp':
            if (!onBar) step(-1);
            break;
        case 'Enter':
        case ' ':
            if (item.webSubmenu) Web.openMenu(item.webSubmenu, true);
            else item.click();
            break;
        case 'Escape':
            if (!onBar) {
                Web.closeMenu(owner);
                owner.webOpener.focus();
            } else
                Web.leaveMenus();
            break;
        default:
            handled = event.key !== 'Tab';
        }
        if (handled) {
            event.preventDefault();
            event.stopPropagation();
        }
    },
    // From an open submenu of the bar, to the next entry of the bar, opened.
    barStep: function (menu, by) {
        var root = Web.menuRoot(menu);
        var entry = menu;
        while (entry.webOpener.parentNode !== root)
            entry = entry.webOpener.parentNode;
        var entries = root.webItems;
        var next = entries[(entries.indexOf(entry.webOpener) + by + entries.length) % entries.length];
        Web.openMenus().forEach(Web.closeMenu);
        next.focus();
        if (next.webSubmenu)
            Web.openMenu(next.webSubmenu, true);
    },

    // A box, modal inside the page: a layer over everything takes the pointer, the rest of the
    // page is inert meanwhile, Tab stays in the box; "OK", Enter, Space, Escape or its close box
    // close it.
    showBox: function (owner, error, caption, text) {
        // The menus close first: the focus the keyboard took them from is the one to return to.
        Web.closeMenus();
        var before = document.activeElement;
        var layer = document.createElement('div');
        layer.className = 'web-modal';
        var box = document.createElement('div');
        box.className = 'web-form web-box web-active';
        // A modal dialog whose texts are an alert: a screen reader speaks the alert, named by the
        // box's caption, as it comes, and then "OK" as the focus reaches it. A box that is an
        // alert itself is spoken again as the focus enters it; a dialog alone is not spoken at
        // all, as the forms it makes inert take the reader's place into it before the focus.
        box.setAttribute('role', 'dialog');
        box.setAttribute('aria-modal', 'true');
        var bar = Web.captionBar(caption);
        var title = bar.webTitle;
        title.id = 'web-box-title-' + Web.elements.length;
        var close = bar.webClose;
        // The box is told once: named by its caption, its text and "OK" in it; the close box,
        // which Escape and "OK" stand for, and the caption's own text are not told again inside it.
        close.setAttribute('aria-hidden', 'true');
        title.setAttribute('aria-hidden', 'true');
        var body = document.createElement('div');
        body.className = 'web-box-body';
        body.setAttribute('role', 'alert');
        body.setAttribute('aria-labelledby', title.id);
        if (error) {
            var icon = document.createElement('div');
            icon.className = 'web-box-error';
            icon.setAttribute('aria-hidden', 'true');
            icon.textContent = '\u00d7';
            body.appendChild(icon);
        }
        var message = document.createElement('div');
        message.className = 'web-box-text';
        // A CR LF and a lone CR break the line, as on the desktop.
        message.textContent = text.replace(/\r\n?/g, '\n');
        body.appendChild(message);
        // What the handler announced just before the box has reached no reader yet, and the box
        // would be spoken over it: the box's text tells it first, in a part that nothing shows.
        // Every live region lets its text go, which a reader would read again as the box leaves
        // the forms under it no longer inert.
        var unheard = Web.unheard;
        Web.unheard = [];
        document.querySelectorAll('.web-announcer').forEach(function (region) { region.textContent = ''; });
        if (unheard.length) {
            var first = document.createElement('span');
            first.className = 'web-box-before';
            first.textContent = unheard.join('. ') + '. ';
            message.insertBefore(first, message.firstChild);
        }
        var buttons = document.createElement('div');
        buttons.className = 'web-box-buttons';
        var ok = document.createElement('button');
        ok.type = 'button';
        ok.className = 'web-button';
        ok.textContent = 'OK';
        buttons.appendChild(ok);
        box.appendChild(bar);
        box.appendChild(body);
        box.appendChild(buttons);
        box.setAttribute('aria-labelledby', title.id);
        layer.appendChild(box);
        document.body.appendChild(layer);
        layer.style.zIndex = ++Web.topLayer;
        Web.boxes.push(layer);
        Web.holdUnderBoxes();
        var id = Web.add(layer);
        var centre = owner && Web.node(owner).style.display !== 'none'
                     ? Web.node(owner).getBoundingClientRect()
                     : {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
        box.style.left = Math.max(0, Math.floor(centre.left + (centre.width - box.offsetWidth) / 2)) + 'px';
        box.style.top = Math.max(0, Math.floor(centre.top + (centre.height - box.offsetHeight) / 2)) + 'px';
        var done = function () {
            if (!layer.parentNode)
                return;
            layer.remove();
            Web.boxes.splice(Web.boxes.indexOf(layer), 1);
            Web.holdUnderBoxes();
            if (before && before.focus)
                before.focus();
            Web.post(id, Web.event.boxClosed);
        };
        ok.addEventListener('click', done);
        close.addEventListener('click', done);
        close.addEventListener('pointerdown', function (event) { event.preventDefault(); });
        box.addEventListener('keydown', function (event) {
            if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
                event.preventDefault();
                done();
            } else if (event.key === 'Tab')
                event.preventDefault();
        });
        // Its own key down alone presses "OK": the character of an Enter and the release of a
        // Space, which a button takes for a press, may come from the key that opened the box.
        box.addEventListener('keypress', function (event) { event.preventDefault(); });
        box.addEventListener('keyup', function (event) {
            if (event.key === ' ')
                event.preventDefault();
        });
        // What the forms under the box would be given goes nowhere.
        layer.addEventListener('pointerdown', function (event) {
            if (!box.contains(event.target))
                event.preventDefault();
        });
        ok.focus();
        return id;
    },

    // While a box is open, every other window of the page, an older box too, is inert: neither
    // the pointer nor the keyboard nor a screen reader reaches it, as a desktop's modal box
    // disables the windows under it.
    holdUnderBoxes: function () {
        var top = Web.boxes[Web.boxes.length - 1] || null;
        document.querySelectorAll('body > .web-form, body > .web-modal').forEach(function (under) {
            under.inert = !!top && under !== top;
        });
    },

    // A ticker on the page's frames, each tick handled before its frame is drawn: the first
    // frame after the start draws what the start showed, then a tick comes at the first frame
    // that ends `intervalMs` after the last, so that no two ticks share a frame. `run` tells
    // the program which start a tick belongs to; a stop or a new start ends the frames of this one.
    startTicker: function (id, intervalMs, run) {
        var ticker = Web.node(id);
        ticker.run = run;
        var last = null;
        // A frame a little early, by jitter, is the one the interval ends in.
        var early = (Web.frameMs || 16) / 2;
        var frame = function (now) {
            if (ticker.run !== run)
                return;
            if (last === null)
                last = now;
            else if (now - last >= intervalMs - early) {
                last = now;
                Web.post(id, Web.event.tick, run);
            }
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    },
    // The time between the page's frames, measured over its first few: the shortest gap,
    // since a frame comes late while the page loads or the program works, but never early.
    // 0 until then: a page hidden from its start draws no frames.
    frameMs: 0,
    measureFrames: function () {
        var times = [];
        var frame = function (now) {
            times.push(now);
            if (times.length < 6)
                return requestAnimationFrame(frame);
            var gaps = times.slice(1).map(function (time, i) { return time - times[i]; });
            Web.frameMs = Math.min.apply(null, gaps);
        };
        requestAnimationFrame(frame);
    },

    measure: function (family, pixels, bold, caption, out) {
        var canvas = Web.measuring || (Web.measuring = document.createElement('canvas'));
        var context = canvas.getContext('2d');
        context.font = (bold ? 'bold ' : '') + pixels + 'px "' + family + '", "Tahoma", sans-serif';
        var metrics = context.measureText(caption);
        HEAP32[out >> 2] = Math.round(metrics.width);
        HEAP32[(out >> 2) + 1] = Math.round(metrics.fontBoundingBoxAscent)
                                 + Math.round(metrics.fontBoundingBoxDescent);
    },
};

// The folder kept for the programs to start offline, once the first form shows, so that its
// fetching does not delay the first drawing. Served only: a page opened from a disk has none.
Web.keepFolder = function () {
    if (navigator.serviceWorker && Module['serviceWorker'])
        navigator.serviceWorker.register(Module['serviceWorker']).catch(function () {});
};

// The folder that stands for the program's current directory, as the page found it; a page
// that says none has its own.
Web.directory = function () {
    return Module['directory'] || new URL('.', location.href).href;
};

// The fonts the page's style declares, loaded: a face loads only when text asks for it, and
// text measured before then takes a fallback's measure. The faces are the document's once its
// style sheets are read.
Web.loadFonts = function () {
    var styled = Promise.all(Array.from(document.querySelectorAll('link[rel=stylesheet]'), function (link) {
        return link.sheet ? null : new Promise(function (resolve) {
            link.addEventListener('load', resolve);
            link.addEventListener('error', resolve);
        });
    }));
    return styled.then(function () {
        return Promise.all(Array.from(document.fonts || [], function (face) {
            return face.load().catch(function () {});
        }));
    });
};

// Before the program starts: the files of its current directory, which the page began to
// fetch, in its file system's current directory; and the page's fonts, so that text is
// measured in them, loaded while the WebAssembly loads. The frames that pace the timers are
// measured from the script's start on, the program running meanwhile.
if (typeof window == 'object') {
    window.addEventListener('pointerdown', Web.pressOutsideMenus, true);
    Web.measureFrames();
    Web.fontsLoaded = Web.loadFonts();
    Module['preRun'] = (Module['preRun'] || []).concat(function () {
        addRunDependency('web-directory');
        FS.mkdir('/directory');
        FS.chdir('/directory');
        Promise.all([Module['directoryFiles'] || [], Web.fontsLoaded])
            .then(function (ready) {
                ready[0].forEach(function (file) {
                    if (file)
                        FS.writeFile(file[0], new Uint8Array(file[1]));
                });
                removeRunDependency('web-directory');
            });
    });
}
