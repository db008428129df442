-- Synthetic data for the application database (dbperivo), for benchmarks. Defines the generator;
-- orvel-admin generate calls orvel_gerar_dados batch by batch (so that it can tell how far it is),
-- then orvel_gerar_estatisticas().

-- The generator before batches took (processes, documents) only.
DROP FUNCTION IF EXISTS public.orvel_gerar_dados(integer, integer);

-- A synthetic employee of the sector at position k (0-based) of orvel_setores_sinteticos(),
-- chosen by r in [0, 1): employee i lives in sector position (i-1) % 20.
CREATE OR REPLACE FUNCTION public.orvel_funcionario_sintetico(k bigint, r double precision, f integer)
    RETURNS integer
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT 500000 + k + 1 + 20 * floor(r * greatest(f / 20, 1))::integer $$;

-- orvel_gerar_dados(processes, documents, first, total): one batch of a large synthetic court
-- for benchmarks, loaded set-based. A court of `total` processes (default: `processes`) is made of
-- batches; this one holds processes first+1 .. first+processes of it and `documents` documents.
-- The court's processes are spread over the last six years in order (a batch covers its share of
-- that span, its documents the same share), each registered by the protocol division
-- (opening protocol from sector 123, opening movement) and sent through 0 to 5 sectors; at the
-- end most were received where they are, about 2% are in transit, 4% had their last dispatch
-- cancelled and re-issued, 10% are archived. Parties: employees and external parties. Documents
-- are numbered per sector, some dispatched, received, cancelled, copied or released to another
-- sector. Numbers continue the counters; tblprocessoreferencia / tbldocumentoreferencia and the
-- statuses are filled as the triggers would.
-- Needs the demo data (sectors, catalogues). Adds to what exists; synthetic employees 500001 ..
-- 500000+n are mirrored into tblfuncionario, n = greatest(200, total / 500), and n is the value
-- returned: pass it to orvel_gerar_funcionarios in the personnel directory. External parties are
-- numbered above the party sequence (far above every registration number).
CREATE OR REPLACE FUNCTION public.orvel_gerar_dados(p_processos integer, p_documentos integer,
        p_primeiro integer DEFAULT 0, p_total integer DEFAULT NULL)
    RETURNS integer
    LANGUAGE plpgsql
    SET work_mem = '256MB'
    AS $$
DECLARE
    v_total integer := greatest(coalesce(p_total, p_processos), p_primeiro + p_processos, 1);
    v_f integer := greatest(200, v_total / 500);
    -- Share of the six years this batch covers.
    v_de double precision := p_primeiro::float8 / v_total;
    v_ate double precision := (p_primeiro + p_processos)::float8 / v_total;
    v_setores integer[] := public.orvel_setores_sinteticos();
    v_n integer := 20;
    v_agora timestamp := date_trunc('minute', localtimestamp);
    v_inicio timestamp := date_trunc('day', localtimestamp) - interval '6 years';
    v_seq integer;
    v_base_processo integer;
    v_base_protocolo integer;
    v_base_movimentacao integer;
    v_base_requerente integer;
    v_requerentes integer := greatest(100, p_processos / 3);
    v_base_documento integer;
    v_base_docprotocolo integer;
    v_base_docmovimentacao integer;
BEGIN
    IF (SELECT count(*) FROM tblsetor WHERE intsetorid = ANY (v_setores)) < v_n
       OR (SELECT count(*) FROM tbltipomovimentacao WHERE inttipomovimentacaoid IN (1, 2, 3, 9, 10, 16)) < 6
       OR (SELECT count(*) FROM tblconfiguracao WHERE intsetorid = ANY (v_setores)) < v_n THEN
        RAISE EXCEPTION 'Carregue os dados de demonstração antes de gerar dados sintéticos.';
    END IF;
    -- Each batch draws its own numbers, the same ones on every run.
    PERFORM setseed(((p_primeiro::bigint * 7919 + 4200) % 1999999 - 999999) / 1000000.0);

    -- Bulk loads fill the reference tables and statuses themselves at the end.
    ALTER TABLE tblprotocolo DISABLE TRIGGER USER;
    ALTER TABLE tblmovimentacao DISABLE TRIGGER USER;
    ALTER TABLE tbldocumentoprotocolo DISABLE TRIGGER USER;
    ALTER TABLE tbldocumentomovimentacao DISABLE TRIGGER USER;

    -- Employees (mirror of the directory's synthetic employees) and external parties.
    INSERT INTO tblfuncionario (intmatriculaid, strfuncionario, bolfuncionario)
    SELECT 500000 + i, public.orvel_nome_sintetico(i), 1 FROM generate_series(1, v_f) i
    ON CONFLICT DO NOTHING;

    SELECT greatest(coalesce(max(intrequerenteid), 0),
                    pg_sequence_last_value(pg_get_serial_sequence('public.tblrequerente', 'intrequerenteid')::regclass))
      INTO v_base_requerente FROM tblrequerente;
    INSERT INTO tblrequerente (intrequerenteid, strrequerente, bolfuncionario)
    SELECT v_base_requerente + i,
           CASE WHEN i % 25 = 0
                THEN (ARRAY['Município de ','Câmara Municipal de ','Associação Comercial de ',
                            'Sindicato Rural de ','Cartório do 1º Ofício de '])[1 + (i / 25) % 5]
                     || (SELECT strmunicipio FROM tblmunicipio ORDER BY intmunicipioid
                          OFFSET (i / 125) % (SELECT count(*) FROM tblmunicipio) LIMIT 1)
                ELSE public.orvel_nome_sintetico(i * 7 + 3) END,
           0
      FROM generate_series(1, v_requerentes) i;

    -- Process plan.
    SELECT intsequenciaid INTO v_seq FROM tblsequencia;
    SELECT coalesce(max(intprocessoid), 0) INTO v_base_processo FROM tblprocesso;
    CREATE TEMP TABLE g_processo ON COMMIT DROP AS
    SELECT i,
           v_base_processo + i AS pid,
           v_seq + i AS seq,
           t0,
           CASE WHEN r1 < 0.10 THEN 0 WHEN r1 < 0.30 THEN 1 WHEN r1 < 0.60 THEN 2
                WHEN r1 < 0.80 THEN 3 WHEN r1 < 0.92 THEN 4 ELSE 5 END AS saltos,
           CASE WHEN r2 < 0.02 THEN 'T' WHEN r2 < 0.06 THEN 'C' WHEN r2 < 0.16 THEN 'A' ELSE 'R' END AS estado,
           CASE WHEN r3 < 0.8 THEN 0 ELSE 1 END AS kreg,
           r4, r5, r6
      FROM (SELECT i,
                   v_inicio + (v_agora - interval '1 day' - v_inicio) * ((p_primeiro + i)::float8 / v_total)
                            + random() * interval '3 hours' AS t0,
                   random() AS r1, random() AS r2, random() AS r3, random() AS r4, random() AS r5,
                   random() AS r6
              FROM generate_series(1, p_processos) i) s;

    INSERT INTO tblprocesso (intprocessoid, intnumeroprotocolo, intorgaoid, dtaentrada, dtaprocesso,
            inttipoassuntoid, inttipodocumentoid, strnumerodocumento, intmunicipiocomarcaid, strobjeto,
            strobservacao, intsetorid, intstatusprocessoid)
    SELECT pid,
           (seq::text || extract(year FROM t0)::text)::bigint,
           1, t0, date_trunc('second', t0),
           1 + (i * 7) % 19,
           (ARRAY[1, 2, 3, 4, 9, 10])[1 + (i % 6)],
           CASE WHEN i % 3 = 0 THEN 'sn' ELSE (i % 900 + 1) || '/' || extract(year FROM t0) END,
           1 + (i / 7) % 30,
           (ARRAY['Aposentadoria voluntária de servidor','Pedido de licença-prêmio','Alteração de férias',
                  'Pagamento de diárias de viagem','Pedido de providências','Reclamação disciplinar',
                  'Sindicância administrativa','Processo administrativo disciplinar',
                  'Aquisição de material de expediente','Licitação para reforma do fórum',
                  'Contratação de serviços de limpeza','Progressão funcional por merecimento',
                  'Averbação de tempo de serviço','Remoção a pedido','Cessão de servidor ao município',
                  'Reembolso de auxílio-saúde','Correição ordinária na comarca','Consulta sobre recesso forense',
                  'Reforma da cobertura do prédio','Manutenção de climatização','Instalação de vara judicial',
                  'Designação de oficial de justiça','Requisição de autos arquivados','Certidão de objeto e pé'])
               [1 + (i * 13) % 24]
               || ' – ' || (SELECT strmunicipio FROM tblmunicipio m WHERE m.intmunicipioid = 1 + (i / 7) % 30)
               || ' – interessado(a): ' || orvel_nome_sintetico((i::bigint * 7919) % 150000),
           CASE WHEN i % 4 = 0 THEN 'Documentos em anexo.' ELSE '  ' END,
           v_setores[1 + kreg],
           1
      FROM g_processo;

    -- Hops: destination sectors chained so that each differs from the previous one, and times.
    CREATE TEMP TABLE g_salto0 ON COMMIT DROP AS
    SELECT p.pid, j, p.estado, p.kreg, p.t0,
           1 + floor(random() * (v_n - 1))::integer AS passo,
           interval '2 hours' + random() * interval '10 days' AS intervalo,
           interval '30 minutes' + random() * interval '2 days' AS demora,
           random() AS ra, random() AS rb, random() AS rc, random() AS rd
      FROM g_processo p, generate_series(1, p.saltos) j;

    CREATE TEMP TABLE g_salto ON COMMIT DROP AS
    SELECT s.*,
           (s.kreg + sum(s.passo) OVER w) % v_n AS kdest,
           (s.kreg + sum(s.passo) OVER w - s.passo) % v_n AS korig,
           s.t0 + interval '10 minutes' + sum(s.intervalo) OVER w + sum(s.demora) OVER w - s.demora AS envio,
           s.t0 + interval '10 minutes' + sum(s.intervalo) OVER w + sum(s.demora) OVER w AS recebimento
      FROM g_salto0 s
    WINDOW w AS (PARTITION BY s.pid ORDER BY s.j);
    DELETE FROM g_salto WHERE envio > v_agora - interval '1 hour';
    ALTER TABLE g_salto ADD COLUMN ultimo boolean, ADD COLUMN situacao char(1);
    UPDATE g_salto s SET ultimo = (s.j = m.jmax)
      FROM (SELECT pid, max(j) AS jmax FROM g_salto GROUP BY pid) m WHERE m.pid = s.pid;
    -- R received, T in transit, C cancelled (then re-issued), A received then archived.
    UPDATE g_salto SET situacao = CASE
            WHEN NOT ultimo THEN 'R'
            WHEN recebimento > v_agora THEN 'T'
            ELSE estado END;
    CREATE INDEX ON g_salto (pid, j);
    ANALYZE g_salto;

    -- Protocols: opening, hops, re-issue after a cancellation.
    SELECT coalesce(max(intprotocoloid), 0) INTO v_base_protocolo FROM tblprotocolo;
    CREATE TEMP TABLE g_protocolo ON COMMIT DROP AS
    SELECT v_base_protocolo + row_number() OVER (ORDER BY pid, ordem) AS prid, *
      FROM (SELECT p.pid, 0 AS ordem, p.t0 AS envio, 123 AS origem, 0 AS forigem,
                   p.t0 + interval '2 minutes' AS recebimento, v_setores[1 + p.kreg] AS destino,
                   public.orvel_funcionario_sintetico(p.kreg, p.r4, v_f) AS fdestino, 2 AS status, 5 AS tipo
              FROM g_processo p
            UNION ALL
            SELECT s.pid, s.j, s.envio, v_setores[1 + s.korig],
                   public.orvel_funcionario_sintetico(s.korig, s.ra, v_f),
                   CASE WHEN s.situacao IN ('R', 'A') THEN s.recebimento END,
                   v_setores[1 + s.kdest],
                   CASE WHEN s.situacao IN ('R', 'A')
                        THEN public.orvel_funcionario_sintetico(s.kdest, s.rb, v_f) ELSE 0 END,
                   CASE s.situacao WHEN 'T' THEN 1 WHEN 'C' THEN 3 ELSE 2 END,
                   CASE WHEN s.rc < 0.2 THEN 9 WHEN s.rc < 0.3 THEN 16 ELSE 1 END
              FROM g_salto s
            UNION ALL
            SELECT s.pid, 99, s.envio + s.demora / 2 + interval '1 second', v_setores[1 + s.korig],
                   public.orvel_funcionario_sintetico(s.korig, s.ra, v_f),
                   s.envio + s.demora / 2 + interval '1 second', v_setores[1 + s.korig],
                   public.orvel_funcionario_sintetico(s.korig, s.ra, v_f), 2, 7
              FROM g_salto s WHERE s.situacao = 'C') u;

    INSERT INTO tblprotocolo (intprotocoloid, intprocessoid, dtaenvio, intsetororigemid, intfuncionarioorigemid,
            dtarecebimento, intsetordestinoid, intfuncionariodestinoid, intstatusprotocoloid, inttipomovimentacaoid)
    SELECT prid, pid, envio, origem, forigem, recebimento, destino, fdestino, status, tipo
      FROM g_protocolo ORDER BY prid;
    CREATE INDEX ON g_protocolo (pid, ordem);
    ANALYZE g_protocolo;

    -- Movements.
    SELECT coalesce(max(intmovimentacaoid), 0) INTO v_base_movimentacao FROM tblmovimentacao;
    CREATE TEMP TABLE g_movimentacao ON COMMIT DROP AS
    SELECT v_base_movimentacao + row_number() OVER (ORDER BY pid, data, ordem) AS mid, *
      FROM (-- opening
            SELECT pr.pid, pr.recebimento AS data, 0 AS ordem, 5 AS tipo,
                   'Movimentação automática de abertura do processo.' AS texto, pr.destino AS setor,
                   pr.prid, NULL::integer AS juiz, NULL::date AS prazo
              FROM g_protocolo pr WHERE pr.ordem = 0
            UNION ALL
            -- the dispatch movement that created each hop's protocol
            SELECT pr.pid, pr.envio, 1, pr.tipo,
                   (ARRAY['Para análise e manifestação.','Para as providências cabíveis.',
                          'Para ciência e devolução.','Encaminhado para instrução.',
                          'Para parecer.','Com urgência.'])[1 + (pr.prid % 6)::integer],
                   pr.origem, pr.prid, 0, (pr.envio + CASE WHEN pr.tipo = 9 THEN interval '15 days'
                                                          ELSE interval '2 days' END)::date
              FROM g_protocolo pr WHERE pr.ordem BETWEEN 1 AND 98
            UNION ALL
            -- automatic receipt
            SELECT pr.pid, pr.recebimento, 2, 6, 'Movimentação automática de recebimento do processo.',
                   pr.destino, pr.prid, NULL, NULL
              FROM g_protocolo pr WHERE pr.ordem BETWEEN 1 AND 98 AND pr.status = 2
            UNION ALL
            -- a movement inside the receiving sector for some receipts
            SELECT pr.pid, pr.recebimento + interval '20 minutes', 3,
                   CASE WHEN s.rd < 0.15 THEN 2 ELSE 3 END,
                   CASE WHEN s.rd < 0.15 THEN 'Ciente. Aguarde-se.' ELSE 'Juntada de documentos.' END,
                   pr.destino, pr.prid, 0, (pr.recebimento + interval '2 days')::date
              FROM g_protocolo pr JOIN g_salto s ON s.pid = pr.pid AND s.j = pr.ordem
             WHERE pr.status = 2 AND s.rd < 0.3 AND pr.recebimento + interval '20 minutes' < v_agora
            UNION ALL
            -- cancellation of the last dispatch
            SELECT pr.pid, pr.envio + s.demora / 2, 4, 7, 'Cancelamento de protocolo.', pr.origem, pr.prid,
                   NULL, NULL
              FROM g_protocolo pr JOIN g_salto s ON s.pid = pr.pid AND s.j = pr.ordem
             WHERE pr.status = 3
            UNION ALL
            -- archiving after the last receipt
            SELECT pr.pid, pr.recebimento + interval '1 hour', 5, 10, 'Arquivem-se.', pr.destino, pr.prid,
                   0, (pr.recebimento + interval '1 hour')::date + 2
              FROM g_protocolo pr JOIN g_salto s ON s.pid = pr.pid AND s.j = pr.ordem
             WHERE s.situacao = 'A' AND pr.recebimento + interval '1 hour' < v_agora) u;

    INSERT INTO tblmovimentacao (intmovimentacaoid, intprocessoid, inttipomovimentacaoid, dtamovimentacao,
            strmovimentacao, intsetorid, intprotocoloid, intjuizid, dtaprazo)
    SELECT mid, pid, tipo, data, texto, setor, prid, juiz, prazo FROM g_movimentacao ORDER BY mid;

    -- Current state: newest protocol and movement, status of archived processes.
    INSERT INTO tblprocessoreferencia (intprocessoid, intprotocoloid, intsetordestinoatualid, intmovimentacaoid)
    SELECT pr.pid, pr.prid, pr.destino, mv.mid
      FROM (SELECT DISTINCT ON (pid) pid, prid, destino FROM g_protocolo ORDER BY pid, envio DESC, prid DESC) pr
      JOIN (SELECT DISTINCT ON (pid) pid, mid FROM g_movimentacao ORDER BY pid, data DESC, mid DESC) mv
        ON mv.pid = pr.pid;
    UPDATE tblprocesso p SET intstatusprocessoid = 2
      FROM g_movimentacao m WHERE m.pid = p.intprocessoid AND m.tipo = 10;

    -- Parties: one to three per process, employees and external parties.
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, intrequerenteid, inttipoparticipacaoid)
    SELECT p.pid,
           CASE WHEN x.r < 0.35 THEN 500001 + floor(x.r2 * v_f)::integer END,
           CASE WHEN x.r >= 0.35 THEN v_base_requerente + 1 + floor(x.r2 * v_requerentes)::integer END,
           CASE WHEN k = 1 THEN 1 ELSE 2 END
      FROM g_processo p
      CROSS JOIN LATERAL generate_series(1, 1 + floor(p.r5 * 2.4)::integer) k
      CROSS JOIN LATERAL (SELECT random() + 0 * k AS r, random() + 0 * k AS r2) x;

    -- Internal distributions of processes that sit received in a distribution sector.
    INSERT INTO tbldistribuicao (intprocessoid, dtadistribuicao, intfuncionarioorigemid, intfuncionariodestinoid,
            intsetorid, dtarecebimento, dtadevolucao)
    SELECT pr.pid, pr.recebimento + interval '2 hours',
           public.orvel_funcionario_sintetico(k, 0.1, v_f),
           public.orvel_funcionario_sintetico(k, p.r6, v_f),
           pr.destino,
           CASE WHEN p.r6 < 0.7 THEN pr.recebimento + interval '5 hours' END,
           CASE WHEN p.r6 < 0.35 THEN pr.recebimento + interval '3 days' END
      FROM (SELECT DISTINCT ON (pid) * FROM g_protocolo ORDER BY pid, envio DESC, prid DESC) pr
      JOIN g_processo p ON p.pid = pr.pid
      CROSS JOIN LATERAL (SELECT array_position(v_setores, pr.destino) - 1 AS k) kk
     WHERE pr.status = 2 AND pr.destino IN (1356, 7, 1355)
       AND pr.recebimento + interval '3 days' < v_agora;

    UPDATE tblsequencia SET intsequenciaid = v_seq + p_processos,
           intano = extract(year FROM current_date);

    -- ------------------------------------------------------------------------------------------
    -- Documents.
    SELECT coalesce(max(intdocumentoid), 0) INTO v_base_documento FROM tbldocumento;
    CREATE TEMP TABLE g_documento ON COMMIT DROP AS
    SELECT s.*, c.strabreveaturasetor AS sigla,
           coalesce(c.intnumerodocumento, -1) + row_number() OVER (PARTITION BY s.k ORDER BY s.t0, s.did) AS contador
      FROM (SELECT v_base_documento + i AS did, i,
                   floor(random() * v_n)::integer AS k,
                   v_inicio + (v_agora - interval '1 day' - v_inicio)
                              * (v_de + (v_ate - v_de) * (i::float8 / greatest(p_documentos, 1)))
                            + random() * interval '3 hours' AS t0,
                   random() AS r1, random() AS r2, random() AS r3, random() AS r4
              FROM generate_series(1, p_documentos) i) s
      JOIN tblconfiguracao c ON c.intsetorid = v_setores[1 + s.k];

    INSERT INTO tbldocumento (intdocumentoid, strnumerodocumento, dtacriacao, inttipodocumentoid,
            intmunicipiocomarcaid, intstatusdocumentoid, strobservacao, bolsegredo, intsetorid, intorgaoid,
            txtdocumento, strtitulo, intdestinatarioid, intsignatarioid, intdocumentotipoassuntoid)
    SELECT did, contador || '/' || extract(year FROM t0) || '-' || sigla, t0,
           (ARRAY[1, 2, 5, 6, 7, 8])[1 + i % 6], 1, 1,
           CASE WHEN i % 5 = 0 THEN 'Com anexos.' END,
           CASE WHEN r4 < 0.03 THEN 'S' ELSE 'N' END,
           v_setores[1 + k], CASE WHEN v_setores[1 + k] IN (1355, 2010, 2020) THEN 2 ELSE 1 END,
           '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs22 Documento n\''ba '
               || contador || '/' || extract(year FROM t0) || '-' || sigla || '.\par}',
           (ARRAY['OFICIO','MEMORANDO','PORTARIA','DESPACHO','CERTIDAO','OFICIO-CIRCULAR'])[1 + i % 6]
               || ' Nº ' || contador,
           public.orvel_funcionario_sintetico((k + 1) % v_n, r2, v_f),
           public.orvel_funcionario_sintetico(k, r3, v_f),
           1 + i % 5
      FROM g_documento;

    UPDATE tblconfiguracao c SET intnumerodocumento = m.contador
      FROM (SELECT k, max(contador) AS contador FROM g_documento GROUP BY k) m
     WHERE c.intsetorid = v_setores[1 + m.k];

    -- Copies (5%), forwarded at once to their sector; half of them received there.
    CREATE TEMP TABLE g_copia ON COMMIT DROP AS
    SELECT v_base_documento + p_documentos + row_number() OVER (ORDER BY d.did) AS cid, d.did, d.k,
           (d.k + 1 + floor(d.r1 * (v_n - 1))::integer) % v_n AS kdest,
           d.t0 + interval '15 minutes' AS t, d.r2
      FROM g_documento d WHERE d.r1 < 0.05;
    INSERT INTO tbldocumento (intdocumentoid, strnumerodocumento, dtacriacao, inttipodocumentoid,
            intmunicipiocomarcaid, intstatusdocumentoid, strobservacao, bolsegredo, intsetorid, intorgaoid,
            txtdocumento, strtitulo, intdestinatarioid, intsignatarioid, intsetordestinoid,
            intdocumentotipoassuntoid)
    SELECT c.cid, d.strnumerodocumento, c.t, d.inttipodocumentoid, 1, 1, d.strobservacao, d.bolsegredo,
           d.intsetorid, d.intorgaoid, d.txtdocumento, d.strtitulo, d.intdestinatarioid, d.intsignatarioid,
           v_setores[1 + c.kdest], d.intdocumentotipoassuntoid
      FROM g_copia c JOIN tbldocumento d ON d.intdocumentoid = c.did;

    -- Numbers released to another sector (2%).
    INSERT INTO tbldocumentosetor (intdocumentoid, intsetorid, strmotivo)
    SELECT did, v_setores[1 + (k + 3) % v_n], 'Numeração cedida a pedido do setor.'
      FROM g_documento WHERE r1 BETWEEN 0.05 AND 0.07;

    -- Dispatches of source documents: up to three hops.
    CREATE TEMP TABLE g_dsalto ON COMMIT DROP AS
    SELECT s.*,
           (s.k + sum(s.passo) OVER w) % v_n AS kdest,
           (s.k + sum(s.passo) OVER w - s.passo) % v_n AS korig,
           s.t0 + sum(s.intervalo) OVER w + sum(s.demora) OVER w - s.demora AS envio,
           s.t0 + sum(s.intervalo) OVER w + sum(s.demora) OVER w AS recebimento
      FROM (SELECT d.did, d.k, d.t0, j, d.r4,
                   1 + floor(random() * (v_n - 1))::integer AS passo,
                   interval '1 hour' + random() * interval '5 days' AS intervalo,
                   interval '30 minutes' + random() * interval '1 day' AS demora,
                   random() AS ra
              FROM g_documento d, generate_series(1, floor(d.r2 * 3.6)::integer) j) s
    WINDOW w AS (PARTITION BY s.did ORDER BY s.j);
    DELETE FROM g_dsalto WHERE envio > v_agora - interval '1 hour';
    ALTER TABLE g_dsalto ADD COLUMN situacao char(1);
    UPDATE g_dsalto s SET situacao = CASE
            WHEN s.j < m.jmax THEN 'R'
            WHEN s.recebimento > v_agora OR s.r4 < 0.03 THEN 'T'
            WHEN s.r4 < 0.07 THEN 'C'
            ELSE 'R' END
      FROM (SELECT did, max(j) AS jmax FROM g_dsalto GROUP BY did) m WHERE m.did = s.did;

    SELECT coalesce(max(intdocumentoprotocoloid), 0) INTO v_base_docprotocolo FROM tbldocumentoprotocolo;
    CREATE TEMP TABLE g_dprotocolo ON COMMIT DROP AS
    SELECT v_base_docprotocolo + row_number() OVER (ORDER BY did, ordem) AS prid, *
      FROM (SELECT s.did, s.j AS ordem, s.envio, v_setores[1 + s.korig] AS origem,
                   public.orvel_funcionario_sintetico(s.korig, s.ra, v_f) AS forigem,
                   CASE WHEN s.situacao = 'R' THEN s.recebimento END AS recebimento,
                   v_setores[1 + s.kdest] AS destino,
                   CASE WHEN s.situacao = 'R' THEN public.orvel_funcionario_sintetico(s.kdest, s.ra, v_f)
                        ELSE 0 END AS fdestino,
                   CASE s.situacao WHEN 'T' THEN 1 WHEN 'C' THEN 3 ELSE 2 END AS status, 1 AS tipo,
                   s.demora
              FROM g_dsalto s
            UNION ALL
            SELECT s.did, 99, s.envio + s.demora / 2 + interval '1 second', v_setores[1 + s.korig],
                   public.orvel_funcionario_sintetico(s.korig, s.ra, v_f),
                   s.envio + s.demora / 2 + interval '1 second', v_setores[1 + s.korig],
                   public.orvel_funcionario_sintetico(s.korig, s.ra, v_f), 2, 7, s.demora
              FROM g_dsalto s WHERE s.situacao = 'C'
            UNION ALL
            -- the automatic forwarding of each copy
            SELECT c.cid, 1, c.t, v_setores[1 + c.k], public.orvel_funcionario_sintetico(c.k, 0.5, v_f),
                   CASE WHEN c.r2 < 0.5 AND c.t + interval '1 day' < v_agora THEN c.t + interval '1 day' END,
                   v_setores[1 + c.kdest],
                   CASE WHEN c.r2 < 0.5 AND c.t + interval '1 day' < v_agora
                        THEN public.orvel_funcionario_sintetico(c.kdest, 0.5, v_f) ELSE 0 END,
                   CASE WHEN c.r2 < 0.5 AND c.t + interval '1 day' < v_agora THEN 2 ELSE 1 END, 1,
                   interval '0'
              FROM g_copia c) u;

    INSERT INTO tbldocumentoprotocolo (intdocumentoprotocoloid, intdocumentoid, dtaenvio, intsetororigemid,
            intfuncionarioorigemid, dtarecebimento, intsetordestinoid, intfuncionariodestinoid,
            intstatusprotocoloid, intdocumentotipomovimentacaoid)
    SELECT prid, did, envio, origem, forigem, recebimento, destino, fdestino, status, tipo
      FROM g_dprotocolo ORDER BY prid;

    SELECT coalesce(max(intdocumentomovimentacaoid), 0) INTO v_base_docmovimentacao FROM tbldocumentomovimentacao;
    CREATE TEMP TABLE g_dmovimentacao ON COMMIT DROP AS
    SELECT v_base_docmovimentacao + row_number() OVER (ORDER BY did, data, ordem) AS mid, *
      FROM (SELECT d.did, d.t0 AS data, 0 AS ordem, 5 AS tipo,
                   'Movimentação automática de cadastro do documento.' AS texto, v_setores[1 + d.k] AS setor,
                   NULL::integer AS prid
              FROM g_documento d
            UNION ALL
            SELECT c.cid, c.t, 0, 5, 'Movimentação automática de cadastro do documento.', v_setores[1 + c.k], NULL
              FROM g_copia c
            UNION ALL
            SELECT pr.did, pr.envio, 1, CASE WHEN pr.did > v_base_documento + p_documentos THEN 15 ELSE 1 END,
                   CASE WHEN pr.did > v_base_documento + p_documentos
                        THEN 'Encaminhamento automático do documento.' ELSE 'Para conhecimento.' END,
                   CASE WHEN pr.did > v_base_documento + p_documentos THEN pr.destino ELSE pr.origem END,
                   pr.prid
              FROM g_dprotocolo pr WHERE pr.ordem BETWEEN 1 AND 98
            UNION ALL
            SELECT pr.did, pr.recebimento, 2, 6, 'Movimentação automática de recebimento do documento.',
                   pr.destino, pr.prid
              FROM g_dprotocolo pr WHERE pr.ordem BETWEEN 1 AND 98 AND pr.status = 2
            UNION ALL
            SELECT pr.did, pr.envio + pr.demora / 2, 3, 7, 'Cancelamento de protocolo.', pr.origem, pr.prid
              FROM g_dprotocolo pr WHERE pr.status = 3) u;

    INSERT INTO tbldocumentomovimentacao (intdocumentomovimentacaoid, intdocumentoid,
            intdocumentotipomovimentacaoid, dtamovimentacao, strmovimentacao, intsetorid, intdocumentoprotocoloid)
    SELECT mid, did, tipo, data, texto, setor, prid FROM g_dmovimentacao ORDER BY mid;

    INSERT INTO tbldocumentoreferencia (intdocumentoid, intdocumentoprotocoloid, intdocumentomovimentacaoid)
    SELECT mv.did, pr.prid, mv.mid
      FROM (SELECT DISTINCT ON (did) did, mid FROM g_dmovimentacao ORDER BY did, data DESC, mid DESC) mv
      LEFT JOIN (SELECT DISTINCT ON (did) did, prid FROM g_dprotocolo ORDER BY did, envio DESC, prid DESC) pr
        ON pr.did = mv.did;

    -- Parties of documents: up to two employees of the owning sector.
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid)
    SELECT d.did, public.orvel_funcionario_sintetico((d.k + j) % v_n, d.r3, v_f)
      FROM g_documento d, generate_series(1, floor(d.r3 * 2.5)::integer) j;

    ALTER TABLE tblprotocolo ENABLE TRIGGER USER;
    ALTER TABLE tblmovimentacao ENABLE TRIGGER USER;
    ALTER TABLE tbldocumentoprotocolo ENABLE TRIGGER USER;
    ALTER TABLE tbldocumentomovimentacao ENABLE TRIGGER USER;

    PERFORM public.orvel_ajustar_sequencias();
    RETURN v_f;
END
$$;
REVOKE EXECUTE ON FUNCTION public.orvel_gerar_dados(integer, integer, integer, integer) FROM PUBLIC;

-- After the last batch: fresh planner statistics of every table the generator filled.
CREATE OR REPLACE FUNCTION public.orvel_gerar_estatisticas() RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
    ANALYZE tblfuncionario, tblrequerente, tblprocesso, tblprotocolo, tblmovimentacao,
            tblprocessoreferencia, tblprocessorequerente, tbldistribuicao, tbldocumento,
            tbldocumentoprotocolo, tbldocumentomovimentacao, tbldocumentoreferencia,
            tbldocumentorequerente, tbldocumentosetor, tblconfiguracao;
END
$$;
REVOKE EXECUTE ON FUNCTION public.orvel_gerar_estatisticas() FROM PUBLIC;
