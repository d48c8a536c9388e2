'use strict';
// Browser test of the host: two headless Chromium sessions through chromedriver's WebDriver API.
// Usage: node teste_navegador.js <host url> <chromedriver port> <artefact folder> <user> <password>
const [, , base, porta, saida, usuario, senha] = process.argv;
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

class Navegador {
  static async abre(nome) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vx-chromium-'));
    const v = await wd('POST', '/session', {capabilities: {alwaysMatch: {browserName: 'chrome', 'goog:chromeOptions': {
      binary: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--user-data-dir=' + dir, '--window-size=1280,900']}}}});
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
  async esperaTexto(css, esperado, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      const t = await this.js('const e = document.querySelector(arguments[0]); return e ? e.textContent : null', css);
      if (t !== null && t.includes(esperado)) return t;
      if (Date.now() > fim) throw new Error(this.nome + ': ' + css + ' sem "' + esperado + '" (tem "' + t + '")');
      await espera(100);
    }
  }
  async clica(css) { await wd('POST', this.s('/element/' + (await this.acha(css)) + '/click'), {}); }
  async digita(css, t) { await wd('POST', this.s('/element/' + (await this.acha(css)) + '/value'), {text: t}); }
  async foto(nome) { fs.writeFileSync(path.join(saida, nome), Buffer.from(await wd('GET', this.s('/screenshot')), 'base64')); }
  async fecha() { try { await wd('DELETE', this.s('')); } catch (x) {} fs.rmSync(this.dir, {recursive: true, force: true}); }

  async entra() {
    await this.vai(base);
    await this.digita('#usuario', usuario);
    await this.digita('#senha', senha);
    await this.clica('#entrar');
    await this.acha('#menu [data-nivel="11"]');
  }
  async abreCadastro() {
    await this.js('document.querySelector(\'#menu [data-nivel="11"]\').click()');
    await this.esperaTexto('#janelas .aba.ativa', 'Cores');
    await this.acha('input[data-vx-nome="EdNome"]');
  }
}

(async function () {
  fs.mkdirSync(saida, {recursive: true});
  let a, b;
  try {
    a = await Navegador.abre('A');
    // Without a session only the login page is served.
    await a.vai(base + 'app.js');
    const semSessao = await a.js('return document.body.innerText');
    if (semSessao.includes('vxEnvia')) throw new Error('app.js servido sem sessão');
    await a.entra();
    await a.abreCadastro();
    await a.digita('input[data-vx-nome="EdNome"]', 'AZUL');
    await a.clica('button[data-vx-nome="BtnIncluir"]');
    await a.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');

    // A second browser works while the first one's dialog waits, and sees none of it.
    b = await Navegador.abre('B');
    await b.entra();
    await b.abreCadastro();
    if (await b.js('return !!document.querySelector(".vx-dialogo")')) throw new Error('B vê o diálogo de A');
    await b.digita('input[data-vx-nome="EdNome"]', 'ROXO');
    await b.clica('button[data-vx-nome="BtnIncluir"]');
    await b.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');
    await b.clica('.vx-dialogo button[data-botao="mbYes"]');
    await b.some('.vx-dialogo');
    await b.esperaTexto('[data-vx-nome="lblStatus"]', 'Registro incluído: ROXO');
    await b.esperaTexto('[data-vx-nome="Grade"]', 'ROXO');
    await b.foto('webhost-navegador-b.png');

    await a.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');
    await a.clica('.vx-dialogo button[data-botao="mbYes"]');
    await a.some('.vx-dialogo');
    await a.esperaTexto('[data-vx-nome="lblStatus"]', 'Registro incluído: AZUL');
    const grade = await a.esperaTexto('[data-vx-nome="Grade"]', 'AZUL');
    if (grade.includes('ROXO')) throw new Error('A vê a linha de B');
    await a.foto('webhost-navegador.png');

    // Closing the tab closes the screen; leaving ends the session.
    await a.clica('#janelas .aba .x');
    await a.some('#janelas .aba');
    await a.clica('#sair');
    await a.acha('#entrada');
    console.log('ok');
    process.exitCode = 0;
  } catch (e) {
    console.error('FALHA: ' + e.message);
    try { if (a) await a.foto('webhost-navegador-falha-a.png'); if (b) await b.foto('webhost-navegador-falha-b.png'); } catch (x) {}
    process.exitCode = 1;
  } finally {
    if (a) await a.fecha();
    if (b) await b.fecha();
  }
})();
