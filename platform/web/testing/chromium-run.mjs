// Runs a page in headless Chromium, served on 127.0.0.1, through the DevTools protocol: prints
// what the page logs, saves a screenshot, and exits with the code the page reports through
// `webDriver({exit: code})`, or 1 on an uncaught error or at the time limit. The page may ask,
// through the same binding, for real input events, for what screen readers are told of an
// element and for a screenshot of a part of it (platform/web/testing/test_driver.cpp).
// Usage: node --experimental-websocket chromium-run.mjs ROOT PAGE [--scale R] [--screenshot FILE]
//        [--timeout SECONDS] [--wait-ms MS] [--clicks X,Y;X,Y] [--check MODULE.mjs]
//        ROOT served, PAGE opened; with --check, MODULE's default export is then given the
//        page's session (see `check` below) and its result is the exit code.
//    or: node --experimental-websocket chromium-run.mjs [--fonts DIRECTORY] [--mount FILE]... PROGRAM.js [ARGUMENT]...
//        a program of the build in a page of its own, given the arguments and SCALE_UNDER_TEST,
//        the page's fonts from DIRECTORY, with each FILE at its own path in its file system.
import {writeFileSync} from 'node:fs';
import {basename, dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {inFolder, serve, types} from '../site/serve.mjs';
import {click, consoleText, exceptionText, launchChromium} from './chromium.mjs';

const given = process.argv.slice(2);
const mounted = [];
let fontDirectory = '';
while (given[0] === '--mount' || given[0] === '--fonts') {
    const [name, value] = given.splice(0, 2);
    if (name === '--mount')
        mounted.push(value);
    else
        fontDirectory = value;
}
const program = given[0]?.endsWith('.js') ? given.shift() : '';
const [root, page, ...rest] = program ? [dirname(program), ''] : given;
const programArguments = program ? given : [];
const option = (name, fallback) => {
    const at = rest.indexOf('--' + name);
    return at >= 0 ? rest[at + 1] : fallback;
};
const scale = Number(option('scale', process.env.WEB_DEVICE_PIXEL_RATIO || '1'));
const screenshot = option('screenshot', '');
// A program's page has no limit of its own: CTest's ends a test that runs too long.
const timeoutSeconds = Number(option('timeout', program ? '0' : '120'));
const waitMs = Number(option('wait-ms', '0'));
// Clicks of the primary button at page positions "x,y;x,y", once the page has waited.
const clicks = option('clicks', '').split(';').filter(Boolean).map(point => point.split(',').map(Number));
const check = option('check', '');

// A program's page: the shared style and fonts beside it, the files it mounts under /mount.
const pageDir = join(dirname(fileURLToPath(import.meta.url)), '..', 'page');
const programPage = () => `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">
<link rel="stylesheet" href="page.css"><script>
var Module = {programName: ${JSON.stringify(basename(program, '.js'))},
              arguments: ${JSON.stringify(programArguments)}, preRun: [function () {
    ENV.SCALE_UNDER_TEST = ${JSON.stringify(process.env.SCALE_UNDER_TEST ?? '')} || undefined;
    addRunDependency('mounted');
    Promise.all(${JSON.stringify(mounted)}.map(function (path) {
        return fetch('mount' + path).then(function (response) { return response.arrayBuffer(); })
            .then(function (data) {
                FS.mkdirTree(path.replace(/[^/]*$/, ''));
                FS.writeFile(path, new Uint8Array(data));
            });
    })).then(function () { removeRunDependency('mounted'); });
}], onExit: function (code) { webDriver(JSON.stringify({exit: code})); }};
</script><script src="${encodeURIComponent(basename(program))}"></script></head><body></body></html>`;
const programFile = path => {
    if (path === '/page.css')
        return join(pageDir, 'page.css');
    if (path.startsWith('/fonts/'))
        return fontDirectory && join(fontDirectory, basename(path));
    if (path.startsWith('/mount/'))
        return mounted.includes(path.slice(6)) ? path.slice(6) : '';
    return join(root, path);
};
// A check may have some paths answered otherwise than from the folder, as by a new build.
const instead = new Map();
const fromRoot = inFolder(root);
const {address, close: closeServer} = program
    ? await serve(path => path === '/' ? {type: types['.html'], body: programPage()} : programFile(path))
    // A site as a static host serves it, its files kept by the browser's cache for an hour.
    : await serve(path => instead.get(path) ?? fromRoot(path), 0, {cacheControl: 'max-age=3600'});

const browser = await launchChromium(['--disable-popup-blocking']);

let finished = false;
const finish = code => {
    if (finished)
        return;
    finished = true;
    closeServer();
    browser.end().then(() => process.exit(code));
};
if (timeoutSeconds > 0)
    setTimeout(() => {
        console.error(`chromium-run: no result after ${timeoutSeconds} s`);
        finish(1);
    }, timeoutSeconds * 1000);

const send = browser.send;
const {targetId} = await send('Target.createTarget', {url: 'about:blank'});
const {sessionId} = await send('Target.attachToTarget', {targetId, flatten: true});
const session = (method, params) => send(method, params, sessionId);
browser.listen(async data => {
    if (data.sessionId !== sessionId)
        return;
    if (data.method === 'Runtime.consoleAPICalled')
        console.log(consoleText(data.params));
    else if (data.method === 'Runtime.exceptionThrown') {
        const thrown = data.params.exceptionDetails.exception;
        // A program's exit unwinds its stack by an ExitStatus; its code comes through the binding.
        if (thrown?.className === 'ExitStatus')
            return;
        console.error('uncaught: ' + exceptionText(data.params.exceptionDetails));
        finish(1);
    } else if (data.method === 'Runtime.bindingCalled' && data.params.name === 'webDriver') {
        const request = JSON.parse(data.params.payload);
        if ('exit' in request) {
            if (screenshot)
                await saveScreenshot();
            finish(request.exit);
        } else
            answer(request).catch(error => {
                console.error('chromium-run: ' + error.message);
                finish(1);
            });
    }
});
// Real input, dispatched as the browser's own, each event once the one before is handled;
// what the browser's accessibility tree tells screen readers of an element of the page; or a
// screenshot of a part of the page, as PNG in base64.
const answer = async request => {
    let result = null;
    if (request.input)
        for (const [method, params] of request.input)
            await session(method, params);
    else if ('reader' in request)
        result = await readerView(`Web.node(${Number(request.reader)})`);
    else if (request.readerOfBox)
        result = await readerView('WebDriver.box()');
    else if (request.boxToReaders)
        result = await boxToReaders();
    else if ('liveRegionsNow' in request)
        result = await Promise.all(Array.from({length: Number(request.liveRegionsNow)},
                                              (_, i) => liveRegion(`document.querySelectorAll('.web-announcer')[${i}]`)));
    else if ('liveRegions' in request)
        result = await Promise.all(Array.from({length: Number(request.liveRegions)},
                                              (_, i) => liveRegion(`WebDriver.taking[${i}].region`)));
    else if (request.screenshot)
        result = (await session('Page.captureScreenshot', {format: 'png', clip: request.screenshot})).data;
    await session('Runtime.evaluate', {expression: `WebDriver.answered(${request.id}, ${JSON.stringify(result)})`});
};
// Of an element that holds nothing but text, as a label does, a screen reader reads that text.
// The browser gives an element that listens for clicks a default action that clicks it, which
// its accessibility tree does not tell the protocol.
// `element` is the expression that gives the element: the page's element of a number, or the
// newest box.
// A name given as the element itself followed by other elements, as the page names a button
// with a description, is the element's own name, and what follows describes it: screen readers
// hear both as one name.
const readerView = async element => {
    const {node, objectId} = await axNode(element);
    const property = name => node.properties?.find(found => found.name === name)?.value.value;
    const text = await textHeld(node);
    const {listeners} = await session('DOMDebugger.getEventListeners', {objectId});
    const parts = node.name?.sources?.find(source => source.attribute === 'aria-labelledby')
        ?.attributeValue?.relatedNodes ?? [];
    const itselfFirst = parts.length > 1 && parts[0].backendDOMNodeId === node.backendDOMNodeId;
    const described = [node.description?.value, ...(itselfFirst ? parts.slice(1) : []).map(part => part.text)];
    return {role: text === null ? node.role?.value ?? '' : 'StaticText',
            name: text ?? (itselfFirst ? parts[0].text : node.name?.value) ?? '',
            description: described.filter(Boolean).join(' '), value: node.value?.value ?? '',
            ownName: node.name?.value ?? '', ownDescription: node.description?.value ?? '',
            offered: !node.ignored, available: !property('disabled'), modal: !!property('modal'),
            focused: !!property('focused') || await activeDescendantOfFocus(node),
            clickable: node.role?.value === 'button' || listeners.some(listener => listener.type === 'click')};
};
// The accessibility node of the element that `element` evaluates to, and the element's object.
const axNode = async element => {
    const {result} = await session('Runtime.evaluate', {expression: element});
    const {nodes} = await session('Accessibility.getPartialAXTree', {objectId: result.objectId,
                                                                     fetchRelatives: false});
    return {node: nodes[0], objectId: result.objectId};
};
// Of a live region: its politeness as the tree tells it ('' where it is no live region), and
// the text it holds now.
const liveRegion = async element => {
    const {node} = await axNode(element);
    const live = node.properties?.find(found => found.name === 'live')?.value.value ?? '';
    return {live: live === 'off' ? '' : live, text: await staticText(node)};
};
// The text of a node's children that are text, as readers are offered it: none when it is hidden.
const staticText = async node => {
    if (node.ignored)
        return '';
    const {nodes} = await session('Accessibility.getChildAXNodes', {id: node.nodeId});
    return nodes.map(child => child.role?.value === 'StaticText' ? child.name?.value ?? '' : '').join('');
};
// The newest box as screen readers are told it: its own node, and what of its parts they are
// offered: the alert that holds its texts, by role and name; its text, its caption's own text,
// its close box; and whether "OK" is focused.
const boxToReaders = async () => {
    const {node} = await axNode('WebDriver.box()');
    const part = async selector => (await axNode(`WebDriver.box().querySelector('${selector}')`)).node;
    const text = await part('.web-box-text');
    const ok = await part('.web-box-buttons .web-button');
    const alert = await part('.web-box-body');
    return {role: node.role?.value ?? '', name: node.name?.value ?? '',
            description: node.description?.value ?? '',
            alertRole: alert.role?.value ?? '', alertName: alert.name?.value ?? '',
            text: await staticText(text),
            captionOffered: !(await part('.web-title')).ignored,
            closeOffered: !(await part('.web-close')).ignored,
            okFocused: !!ok.properties?.find(found => found.name === 'focused')?.value.value};
};
// Whether the node is the active descendant of the focused one, which the browser tells screen
// readers is focused in its place; the tree gives that state to the focused one alone.
const activeDescendantOfFocus = async node => {
    const {result} = await session('Runtime.evaluate', {expression: 'document.activeElement'});
    const {nodes} = await session('Accessibility.getPartialAXTree', {objectId: result.objectId,
                                                                     fetchRelatives: false});
    const active = nodes[0]?.properties?.find(found => found.name === 'activedescendant');
    return !!active?.value.relatedNodes?.some(related => related.backendDOMNodeId === node.backendDOMNodeId);
};
// The text of an unnamed element whose children are all text, or null.
const textHeld = async node => {
    if (node.role?.value !== 'generic' || node.name?.value || !node.childIds?.length)
        return null;
    const {nodes} = await session('Accessibility.getChildAXNodes', {id: node.nodeId});
    return nodes.every(child => child.role?.value === 'StaticText')
           ? nodes.map(child => child.name?.value ?? '').join('') : null;
};
const saveScreenshot = async () => {
    const shot = await session('Page.captureScreenshot', {format: 'png'});
    writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
};
await session('Runtime.enable');
await session('Page.enable');
await session('Runtime.addBinding', {name: 'webDriver'});
await session('Accessibility.enable');
// The page keeps the focus it would have in a window of its own that is active.
await session('Emulation.setFocusEmulationEnabled', {enabled: true});
if (scale !== 1)
    await session('Emulation.setDeviceMetricsOverride',
                  {width: 800, height: 600, deviceScaleFactor: scale, mobile: false});
await session('Page.navigate', {url: address + (program ? '' : page)});
if (waitMs > 0) {
    await new Promise(resolve => setTimeout(resolve, waitMs));
    for (const [x, y] of clicks) {
        await click(session, {x, y});
        await new Promise(resolve => setTimeout(resolve, 500));
    }
    if (screenshot)
        await saveScreenshot();
    finish(0);
}
// The check runs once the page's navigation has committed: given `session(method, params)`
// for the page's DevTools session, the site's address, `closeServer()` and `instead`, a map from
// a path to what the server answers there instead of the folder's file ({type, body}).
if (check) {
    const {default: run} = await import(pathToFileURL(check));
    run({session, address, closeServer, instead}).then(finish, error => {
        console.error('chromium-run: ' + (error.stack ?? error.message));
        finish(1);
    });
}
