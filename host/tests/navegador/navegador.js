'use strict';
// Headless Chromium driven through chromedriver's WebDriver API, for the browser tests of the host.
// configura(base url, chromedriver port, artefact folder, user, password) before the first use.
const fs = require('fs');
const os = require('os');
const path = require('path');
const ELEM = 'element-6066-11e4-a52e-4f735466cecf';

async function wd(metodo, caminho, corpo) {
  const r = await fetch('http://127.0.0.1:' + porta + caminho, {method: metodo,
    headers: {'Content-Type': 'application/json'}, body: corpo === undefined ? undefined : JSON.stringify(corpo)});
  const j = await r.json();
  if (j.value && j.value.error) throw new Error(caminho + ': ' + j.value.message);
  return j.value;
}
const espera = (ms) => new Promise((r) => setTimeout(r, ms));
let base, porta, saida, usuario, senha;
function configura(b, p, s, u, x) { base = b; porta = p; saida = s; usuario = u; senha = x; }

class Navegador {
  static async abre(nome) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vx-chromium-'));
    const v = await wd('POST', '/session', {capabilities: {alwaysMatch: {browserName: 'chrome', 'goog:chromeOptions': {
      binary: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--user-data-dir=' + dir, '--window-size=1366,768']}}}});
    const n = new Navegador(); n.id = v.sessionId; n.nome = nome; n.dir = dir; return n;
  }
  s(c) { return '/session/' + this.id + c; }
  vai(url) { return wd('POST', this.s('/url'), {url}); }
  js(script, ...args) { return wd('POST', this.s('/execute/sync'), {script, args}); }
  async acha(css, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      try { const e = await wd('POST', this.s('/element'), {using: 'css selector', value: css}); const id = e && (e[ELEM] || e.ELEMENT); if (id) return id; throw new Error('sem id ' + JSON.stringify(e)); }
      catch (x) { if (Date.now() > fim) throw new Error(this.nome + ': não apareceu ' + css + ' (' + x.message + ')'); await espera(100); }
    }
  }
  async some(css, ms = 15000) {
    const fim = Date.now() + ms;
    while (await this.js('return !!document.querySelector(arguments[0])', css)) {
      if (Date.now() > fim) throw new Error(this.nome + ': não sumiu ' + css); await espera(100);
    }
  }
  async texto(css) { return wd('GET', this.s('/element/' + (await this.acha(css)) + '/text')); }
  // Waits for the text to hold `esperado` and, when given, no longer `ausente` (an answer that
  // replaces a list that already held `esperado`).
  async esperaTexto(css, esperado, ms = 15000, ausente = null) {
    const fim = Date.now() + ms;
    for (;;) {
      const t = await this.js('const e = document.querySelector(arguments[0]); return e ? e.textContent : null', css);
      if (t !== null && t.includes(esperado) && !(ausente && t.includes(ausente))) return t;
      if (Date.now() > fim) throw new Error(this.nome + ': ' + css + ' sem "' + esperado + '" (tem "' + t + '")');
      await espera(100);
    }
  }
  async clica(css) { await wd('POST', this.s('/element/' + (await this.acha(css)) + '/click'), {}); }
  // Two clicks of the mouse at the element's centre, as one double click.
  // The two clicks of a double click, as the browser reports them (the second with a click count of
  // 2), in one go: a mouse driven by WebDriver on a busy machine may land them after the first
  // click's answer has redrawn the row.
  async duploClique(css) {
    await this.acha(css);
    await this.js('const t = document.querySelector(' + JSON.stringify(css) + '); ' +
      '[1, 2].forEach(function (n) { t.dispatchEvent(new MouseEvent("click", {bubbles: true, cancelable: true, detail: n})); })');
  }
  async digita(css, t) { await wd('POST', this.s('/element/' + (await this.acha(css)) + '/value'), {text: t}); }
  async teclas(...t) { await wd('POST', this.s('/actions'), {actions: [{type: 'key', id: 'k', actions:
    t.flatMap(function (c) { return [{type: 'keyDown', value: c}]; }).concat(t.slice().reverse().map(function (c) { return {type: 'keyUp', value: c}; }))}]}); }
  async esperaFoco(nome, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      const n = await this.js('const e = document.activeElement; const c = e && e.closest("[data-vx-nome]"); return c ? c.dataset.vxNome : null');
      if (n === nome) return;
      if (Date.now() > fim) throw new Error(this.nome + ': o foco não foi para ' + nome + ' (está em ' + n + ')');
      await espera(100);
    }
  }
  async fechaTodas() {
    while (await this.js('return !!document.querySelector("#janelas .aba .x")')) {
      const antes = await this.js('return document.querySelectorAll("#janelas .aba").length');
      await this.clica('#janelas .aba .x');
      const fim = Date.now() + 15000;
      while (await this.js('return document.querySelectorAll("#janelas .aba").length') === antes) {
        if (Date.now() > fim) throw new Error(this.nome + ': a aba não fechou');
        await espera(100);
      }
    }
  }
  async foto(nome) { fs.writeFileSync(path.join(saida, nome), Buffer.from(await wd('GET', this.s('/screenshot')), 'base64')); }
  async fecha() { try { await wd('DELETE', this.s('')); } catch (x) {} fs.rmSync(this.dir, {recursive: true, force: true}); }

  async entra(aguarda = '#menu [data-nivel="11"]') {
    await this.vai(base);
    await this.digita('#usuario', usuario);
    await this.digita('#senha', senha);
    await this.clica('#entrar');
    await this.acha(aguarda);
  }
  // Keys typed one after the other at a user's speed or faster (WebDriver key values: "\uE004" Tab).
  async digitaTeclas(...t) { await wd('POST', this.s('/actions'), {actions: [{type: 'key', id: 'k', actions:
    t.flatMap(function (c) { return [{type: 'keyDown', value: c}, {type: 'keyUp', value: c}]; })}]}); }
  async esperaValor(nome, esperado, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      const v = await this.js('const e = document.querySelector(\'input[data-vx-nome="\' + arguments[0] + \'"]\'); return e ? e.value : null', nome);
      if (v === esperado) return;
      if (Date.now() > fim) throw new Error(this.nome + ': ' + nome + ' com "' + v + '", esperado "' + esperado + '"');
      await espera(100);
    }
  }
  // The server's state of a control, as the page last got it.
  async noDoServidor(nome) {
    return this.js('const e = document.querySelector(\'[data-vx-nome="\' + arguments[0] + \'"]\'); return e && e.vxNo ? e.vxNo : null', nome);
  }
  async abreCadastro() {
    await this.js('document.querySelector(\'#menu [data-nivel="11"]\').click()');
    await this.esperaTexto('#janelas .aba.ativa', 'Cores');
    await this.acha('input[data-vx-nome="EdNome"]');
  }
}

module.exports = {Navegador, espera, configura, wd};
