-- Orvel application database: the views the program reads.
--
-- Every join to a catalogue (sectors, employees, names) is an outer join, so that a protocol whose
-- sector or employee has no catalogue row (the opening protocol: sector 123, employee 0) still
-- yields its row, with empty names. Employee names of protocols come from tblfuncionario rows with
-- bolfuncionario = 1. The current protocol and the newest movement of a process or document are
-- reached through tblprocessoreferencia / tbldocumentoreferencia, which triggers keep current, so
-- that a view filtered by id or number touches a handful of rows.

-- Sectors: the destination choosers list the rows with bolregistroinativo = 'N'.
CREATE VIEW public.viewsetor AS
SELECT s.intsetorid, s.strsetor, s.bolregistroinativo, s.intorgaoid
  FROM public.tblsetor s;

-- A simple view: PostgreSQL updates it in place, which the municipality catalogue relies on
-- ("update viewmunicipio set strmunicipio = ... where intmunicipioid = ...").
CREATE VIEW public.viewmunicipio AS
SELECT m.intmunicipioid, m.strmunicipio
  FROM public.tblmunicipio m;

-- The people a window may pick: employees (bolfuncionario = 1, intmatriculaid = matrícula) and
-- external parties (bolfuncionario = 0, intmatriculaid = intrequerenteid).
CREATE VIEW public.viewfuncionario AS
SELECT f.intmatriculaid, f.strfuncionario, f.bolfuncionario
  FROM public.tblfuncionario f
UNION ALL
SELECT r.intrequerenteid, r.strrequerente, 0
  FROM public.tblrequerente r;

-- One row per process with its current protocol and newest movement.
-- strparte is the name of the process's first party (employee or external).
CREATE VIEW public.viewprocesso AS
SELECT p.intprocessoid,
       p.intnumeroprotocolo,
       p.intorgaoid,
       o.strorgao,
       p.dtaentrada,
       p.dtaprocesso,
       p.inttipoassuntoid,
       ta.strtipoassunto,
       p.inttipodocumentoid,
       td.strtipodocumento,
       p.strnumerodocumento,
       p.intmunicipiocomarcaid,
       m.strmunicipio,
       p.strobjeto,
       p.strobservacao,
       p.intsetorid,
       p.intstatusprocessoid,
       sp.strstatusprocesso,
       r.intprotocoloid,
       pr.intstatusprotocoloid,
       spr.strstatusprotocolo,
       pr.dtaenvio,
       pr.dtarecebimento,
       pr.intsetororigemid,
       so.strsetor AS strsetororigem,
       pr.intfuncionarioorigemid,
       fo.strfuncionario AS strfuncionarioorigem,
       r.intsetordestinoid,
       sd.strsetor AS strsetordestino,
       pr.intfuncionariodestinoid,
       fd.strfuncionario AS strfuncionariodestino,
       r.intmovimentacaoid,
       mv.inttipomovimentacaoid,
       tm.strtipomovimentacao,
       mv.dtamovimentacao,
       mv.strmovimentacao,
       (SELECT CASE WHEN coalesce(pq.intmatriculaid, 0) <> 0 THEN fp.strfuncionario
                    ELSE rq.strrequerente END
          FROM public.tblprocessorequerente pq
          LEFT JOIN public.tblfuncionario fp ON fp.intmatriculaid = pq.intmatriculaid
          LEFT JOIN public.tblrequerente rq ON rq.intrequerenteid = pq.intrequerenteid
         WHERE pq.intprocessoid = p.intprocessoid
         ORDER BY pq.intprocessorequerenteid
         LIMIT 1) AS strparte
  FROM public.tblprocesso p
  LEFT JOIN public.tblorgao o ON o.intorgaoid = p.intorgaoid
  LEFT JOIN public.tbltipoassunto ta ON ta.inttipoassuntoid = p.inttipoassuntoid
  LEFT JOIN public.tbltipodocumento td ON td.inttipodocumentoid = p.inttipodocumentoid
  LEFT JOIN public.tblmunicipio m ON m.intmunicipioid = p.intmunicipiocomarcaid
  LEFT JOIN public.tblstatusprocesso sp ON sp.intstatusprocessoid = p.intstatusprocessoid
  LEFT JOIN public.tblprocessoreferencia r ON r.intprocessoid = p.intprocessoid
  LEFT JOIN public.tblprotocolo pr ON pr.intprotocoloid = r.intprotocoloid
  LEFT JOIN public.tblstatusprotocolo spr ON spr.intstatusprotocoloid = pr.intstatusprotocoloid
  LEFT JOIN public.tblsetor so ON so.intsetorid = pr.intsetororigemid
  LEFT JOIN public.tblfuncionario fo
         ON fo.intmatriculaid = pr.intfuncionarioorigemid AND fo.bolfuncionario = 1
  LEFT JOIN public.tblsetor sd ON sd.intsetorid = r.intsetordestinoid
  LEFT JOIN public.tblfuncionario fd
         ON fd.intmatriculaid = pr.intfuncionariodestinoid AND fd.bolfuncionario = 1
  LEFT JOIN public.tblmovimentacao mv ON mv.intmovimentacaoid = r.intmovimentacaoid
  LEFT JOIN public.tbltipomovimentacao tm ON tm.inttipomovimentacaoid = mv.inttipomovimentacaoid;

-- One row per protocol of a process.
CREATE VIEW public.viewprotocolo AS
SELECT pr.intprotocoloid,
       pr.intprocessoid,
       pr.dtaenvio,
       pr.dtarecebimento,
       pr.intsetororigemid,
       so.strsetor AS strsetororigem,
       pr.intfuncionarioorigemid,
       fo.strfuncionario AS strfuncionarioorigem,
       pr.intsetordestinoid,
       sd.strsetor AS strsetordestino,
       pr.intfuncionariodestinoid,
       fd.strfuncionario AS strfuncionariodestino,
       pr.intstatusprotocoloid,
       spr.strstatusprotocolo,
       pr.inttipomovimentacaoid,
       tm.strtipomovimentacao
  FROM public.tblprotocolo pr
  LEFT JOIN public.tblsetor so ON so.intsetorid = pr.intsetororigemid
  LEFT JOIN public.tblfuncionario fo
         ON fo.intmatriculaid = pr.intfuncionarioorigemid AND fo.bolfuncionario = 1
  LEFT JOIN public.tblsetor sd ON sd.intsetorid = pr.intsetordestinoid
  LEFT JOIN public.tblfuncionario fd
         ON fd.intmatriculaid = pr.intfuncionariodestinoid AND fd.bolfuncionario = 1
  LEFT JOIN public.tblstatusprotocolo spr ON spr.intstatusprotocoloid = pr.intstatusprotocoloid
  LEFT JOIN public.tbltipomovimentacao tm ON tm.inttipomovimentacaoid = pr.inttipomovimentacaoid;

-- One row per movement: every column of tblmovimentacao, the type's name and flag, the
-- destination of the protocol the movement belongs to, and the judge. It has no strsetor column:
-- the windows add the movement's sector name themselves by joining viewsetor.
CREATE VIEW public.viewmovimentacao AS
SELECT mv.intmovimentacaoid,
       mv.intprocessoid,
       mv.inttipomovimentacaoid,
       mv.dtamovimentacao,
       mv.strmovimentacao,
       mv.intsetorid,
       mv.intprotocoloid,
       mv.intjuizid,
       mv.dtaprazo,
       tm.strtipomovimentacao,
       tm.bolautomatica,
       pr.intsetordestinoid,
       sd.strsetor AS strsetordestino,
       j.strjuiz
  FROM public.tblmovimentacao mv
  LEFT JOIN public.tbltipomovimentacao tm ON tm.inttipomovimentacaoid = mv.inttipomovimentacaoid
  LEFT JOIN public.tblprotocolo pr ON pr.intprotocoloid = mv.intprotocoloid
  LEFT JOIN public.tblsetor sd ON sd.intsetorid = pr.intsetordestinoid
  LEFT JOIN public.tbljuiz j ON j.intjuizid = mv.intjuizid;

-- One row per party of a process, with the process's data. intmatriculaid is the employee's
-- matrícula or, for an external party (bolfuncionario 0), its tblrequerente id.
CREATE VIEW public.viewprocessorequerente AS
SELECT pq.intprocessorequerenteid,
       pq.intprocessoid,
       CASE WHEN coalesce(pq.intmatriculaid, 0) <> 0 THEN pq.intmatriculaid
            ELSE pq.intrequerenteid END AS intmatriculaid,
       CASE WHEN coalesce(pq.intmatriculaid, 0) <> 0 THEN f.strfuncionario
            ELSE rq.strrequerente END AS strfuncionario,
       CASE WHEN coalesce(pq.intmatriculaid, 0) <> 0 THEN 1 ELSE 0 END AS bolfuncionario,
       pq.intrequerenteid,
       pq.inttipoparticipacaoid,
       tp.strtipoparticipacao,
       tp.bolativopassivo,
       vp.intnumeroprotocolo,
       vp.intorgaoid,
       vp.strorgao,
       vp.dtaentrada,
       vp.dtaprocesso,
       vp.inttipoassuntoid,
       vp.strtipoassunto,
       vp.inttipodocumentoid,
       vp.strtipodocumento,
       vp.strnumerodocumento,
       vp.intmunicipiocomarcaid,
       vp.strmunicipio,
       vp.strobjeto,
       vp.strobservacao,
       vp.intsetorid,
       vp.intstatusprocessoid,
       vp.strstatusprocesso,
       vp.intprotocoloid,
       vp.intstatusprotocoloid,
       vp.strstatusprotocolo,
       vp.dtaenvio,
       vp.dtarecebimento,
       vp.intsetororigemid,
       vp.strsetororigem,
       vp.intfuncionarioorigemid,
       vp.strfuncionarioorigem,
       vp.intsetordestinoid,
       vp.strsetordestino,
       vp.intfuncionariodestinoid,
       vp.strfuncionariodestino,
       vp.intmovimentacaoid,
       vp.strtipomovimentacao,
       vp.dtamovimentacao
  FROM public.tblprocessorequerente pq
  JOIN public.viewprocesso vp ON vp.intprocessoid = pq.intprocessoid
  LEFT JOIN public.tblfuncionario f ON f.intmatriculaid = pq.intmatriculaid
  LEFT JOIN public.tblrequerente rq ON rq.intrequerenteid = pq.intrequerenteid
  LEFT JOIN public.tbltipoparticipacao tp ON tp.inttipoparticipacaoid = pq.inttipoparticipacaoid;

-- The employees that can be parties, recipients and signatories of documents.
CREATE VIEW public.viewdocumentofuncionario AS
SELECT f.intmatriculaid, f.strfuncionario, f.bolfuncionario
  FROM public.tblfuncionario f
 WHERE f.bolfuncionario = 1;

-- One row per tbldocumento row with its latest protocol and latest movement.
-- intsetordestinoid / strsetordestino are the latest protocol's destination; the document row's
-- own sectors are the "initial" ones: intsetorid (the owner, strsetororigeminicial) and, for a
-- copy, the sector it was sent to (intsetordestinoinicialid, strsetordestinoinicial).
CREATE VIEW public.viewdocumento AS
SELECT d.intdocumentoid,
       d.strnumerodocumento,
       d.dtacriacao,
       d.strtitulo,
       d.strobservacao,
       d.txtdocumento AS strdocumento,
       d.intsetorid,
       s.strsetor,
       d.inttipodocumentoid,
       td.strtipodocumento,
       d.intorgaoid,
       o.strorgao,
       d.intmunicipiocomarcaid,
       m.strmunicipio,
       d.intmunicipiotermoid,
       d.intdocumentotipoassuntoid,
       ta.strdocumentotipoassunto,
       d.intstatusdocumentoid,
       sdoc.strstatusdocumento,
       d.bolsegredo,
       d.intdestinatarioid,
       fdest.strfuncionario AS strdestinatario,
       d.intsignatarioid,
       fsig.strfuncionario AS strsignatario,
       r.intdocumentoprotocoloid,
       dp.intstatusprotocoloid,
       spr.strstatusprotocolo,
       dp.dtaenvio,
       dp.dtarecebimento,
       dp.intsetororigemid,
       so.strsetor AS strsetororigem,
       dp.intsetordestinoid,
       sd.strsetor AS strsetordestino,
       dp.intfuncionarioorigemid,
       fo.strfuncionario AS strfuncionarioorigem,
       dp.intfuncionariodestinoid,
       fd.strfuncionario AS strfuncionariodestino,
       r.intdocumentomovimentacaoid,
       mv.intdocumentotipomovimentacaoid,
       tm.strtipomovimentacao,
       mv.dtamovimentacao,
       s.strsetor AS strsetororigeminicial,
       d.intsetordestinoid AS intsetordestinoinicialid,
       sdi.strsetor AS strsetordestinoinicial
  FROM public.tbldocumento d
  LEFT JOIN public.tblsetor s ON s.intsetorid = d.intsetorid
  LEFT JOIN public.tbltipodocumento td ON td.inttipodocumentoid = d.inttipodocumentoid
  LEFT JOIN public.tblorgao o ON o.intorgaoid = d.intorgaoid
  LEFT JOIN public.tblmunicipio m ON m.intmunicipioid = d.intmunicipiocomarcaid
  LEFT JOIN public.tbldocumentotipoassunto ta
         ON ta.intdocumentotipoassuntoid = d.intdocumentotipoassuntoid
  LEFT JOIN public.tblstatusdocumento sdoc ON sdoc.intstatusdocumentoid = d.intstatusdocumentoid
  LEFT JOIN public.tblfuncionario fdest ON fdest.intmatriculaid = d.intdestinatarioid
  LEFT JOIN public.tblfuncionario fsig ON fsig.intmatriculaid = d.intsignatarioid
  LEFT JOIN public.tblsetor sdi ON sdi.intsetorid = d.intsetordestinoid
  LEFT JOIN public.tbldocumentoreferencia r ON r.intdocumentoid = d.intdocumentoid
  LEFT JOIN public.tbldocumentoprotocolo dp ON dp.intdocumentoprotocoloid = r.intdocumentoprotocoloid
  LEFT JOIN public.tblstatusprotocolo spr ON spr.intstatusprotocoloid = dp.intstatusprotocoloid
  LEFT JOIN public.tblsetor so ON so.intsetorid = dp.intsetororigemid
  LEFT JOIN public.tblsetor sd ON sd.intsetorid = dp.intsetordestinoid
  LEFT JOIN public.tblfuncionario fo
         ON fo.intmatriculaid = dp.intfuncionarioorigemid AND fo.bolfuncionario = 1
  LEFT JOIN public.tblfuncionario fd
         ON fd.intmatriculaid = dp.intfuncionariodestinoid AND fd.bolfuncionario = 1
  LEFT JOIN public.tbldocumentomovimentacao mv
         ON mv.intdocumentomovimentacaoid = r.intdocumentomovimentacaoid
  LEFT JOIN public.tbldocumentotipomovimentacao tm
         ON tm.intdocumentotipomovimentacaoid = mv.intdocumentotipomovimentacaoid;

-- One row per protocol of a document.
CREATE VIEW public.viewdocumentoprotocolo AS
SELECT dp.intdocumentoprotocoloid,
       dp.intdocumentoid,
       dp.dtaenvio,
       dp.intsetororigemid,
       so.strsetor::varchar(255) AS strsetororigem,
       dp.intfuncionarioorigemid,
       fo.strfuncionario::varchar(255) AS strfuncionarioorigem,
       dp.dtarecebimento,
       dp.intsetordestinoid,
       sd.strsetor AS strsetordestino,
       dp.intfuncionariodestinoid,
       fd.strfuncionario AS strfuncionariodestino,
       dp.intstatusprotocoloid,
       spr.strstatusprotocolo,
       dp.intdocumentotipomovimentacaoid,
       tm.strtipomovimentacao
  FROM public.tbldocumentoprotocolo dp
  LEFT JOIN public.tblsetor so ON so.intsetorid = dp.intsetororigemid
  LEFT JOIN public.tblfuncionario fo
         ON fo.intmatriculaid = dp.intfuncionarioorigemid AND fo.bolfuncionario = 1
  LEFT JOIN public.tblsetor sd ON sd.intsetorid = dp.intsetordestinoid
  LEFT JOIN public.tblfuncionario fd
         ON fd.intmatriculaid = dp.intfuncionariodestinoid AND fd.bolfuncionario = 1
  LEFT JOIN public.tblstatusprotocolo spr ON spr.intstatusprotocoloid = dp.intstatusprotocoloid
  LEFT JOIN public.tbldocumentotipomovimentacao tm
         ON tm.intdocumentotipomovimentacaoid = dp.intdocumentotipomovimentacaoid;

-- One row per movement of a document. It has neither strsetor (the windows join viewsetor for
-- the movement's sector) nor intdocumentoprotocoloid (the dispatch window's list supplies its
-- own constant under that name).
CREATE VIEW public.viewdocumentomovimentacao AS
SELECT mv.intdocumentomovimentacaoid,
       mv.intdocumentoid,
       mv.intdocumentotipomovimentacaoid,
       mv.dtamovimentacao,
       tm.strtipomovimentacao,
       mv.strmovimentacao,
       mv.intsetorid,
       dp.intsetordestinoid,
       sd.strsetor AS strsetordestino,
       tm.bolautomatica
  FROM public.tbldocumentomovimentacao mv
  LEFT JOIN public.tbldocumentotipomovimentacao tm
         ON tm.intdocumentotipomovimentacaoid = mv.intdocumentotipomovimentacaoid
  LEFT JOIN public.tbldocumentoprotocolo dp
         ON dp.intdocumentoprotocoloid = mv.intdocumentoprotocoloid
  LEFT JOIN public.tblsetor sd ON sd.intsetorid = dp.intsetordestinoid;

-- One row per party of a document (always an employee), with the document columns the
-- document chooser shows, so that documents can be searched by party.
CREATE VIEW public.viewdocumentorequerente AS
SELECT dr.intdocumentorequerenteid,
       dr.intdocumentoid,
       dr.intmatriculaid,
       f.strfuncionario,
       coalesce(f.bolfuncionario, 1) AS bolfuncionario,
       vd.strnumerodocumento,
       vd.dtacriacao,
       vd.strtitulo,
       vd.inttipodocumentoid,
       vd.strtipodocumento,
       vd.intorgaoid,
       vd.strorgao,
       vd.intsetorid,
       vd.strsetor,
       vd.intstatusdocumentoid,
       vd.strstatusdocumento,
       vd.intdocumentoprotocoloid,
       vd.intstatusprotocoloid,
       vd.dtaenvio,
       vd.dtarecebimento,
       vd.intsetororigemid,
       vd.strsetororigem,
       vd.intsetordestinoid,
       vd.strsetordestino,
       vd.strsetororigeminicial,
       vd.intsetordestinoinicialid,
       vd.strsetordestinoinicial
  FROM public.tbldocumentorequerente dr
  JOIN public.viewdocumento vd ON vd.intdocumentoid = dr.intdocumentoid
  LEFT JOIN public.tblfuncionario f ON f.intmatriculaid = dr.intmatriculaid;
