-- Functions the program's statements call. Re-created on every install.
--
-- The four protocol functions are the only writers of tblprotocolo / tbldocumentoprotocolo rows
-- and of automatic movements. Each name has exactly one signature, so that calls whose
-- arguments are literals, casts or untyped bound parameters resolve without ambiguity.

-- isnull(value, default): value unless it is null. Over anycompatible so that
-- isnull(count(*), 0) and isnull(max(int)+1, 0) both resolve (bigint/integer with integer).
CREATE OR REPLACE FUNCTION public.isnull(anycompatible, anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT coalesce($1, $2) $$;

-- GetDate(): the current date and time (the document inserts call "GetDate()").
CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp without time zone
    LANGUAGE sql STABLE PARALLEL SAFE
    AS $$ SELECT localtimestamp $$;

-- The choosers build their fixed-width lines with rpad() over numbers and timestamps
-- ("rpad(intnumeroprotocolo,12) || rpad(dtaentrada,12) ..."), which PostgreSQL only offers for
-- text. These overloads pad the value's text: numbers in decimal, dates as dd/mm/yyyy.
-- A text or an untyped literal still reaches pg_catalog.rpad(text, integer).
CREATE OR REPLACE FUNCTION public.rpad(integer, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.rpad($1::text, $2) $$;

CREATE OR REPLACE FUNCTION public.rpad(bigint, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.rpad($1::text, $2) $$;

CREATE OR REPLACE FUNCTION public.rpad(timestamp without time zone, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.rpad(pg_catalog.to_char($1, 'DD/MM/YYYY'), $2) $$;

CREATE OR REPLACE FUNCTION public.rpad(date, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.rpad(pg_catalog.to_char($1, 'DD/MM/YYYY'), $2) $$;

-- gerarprotocolo(process, send time, origin sector, origin employee, receipt time or null,
--                destination sector, destination employee, movement type)
-- Creates the process's new protocol: status 1 (sent) without a receipt time, 2 (received) with
-- one. The new protocol always comes after everything the process has been through: when the
-- given send time is not later than the newest send or the latest receipt of the process, it is
-- moved one microsecond past the later of the two (a cancellation and its re-issue "now" in one
-- transaction; a dispatch dated before the receipt that brought the process to the sector, which
-- would otherwise look sent before it arrived). So it is the newest protocol (greatest dtaenvio)
-- and the receipts, "sent" reports and statistics see it leave after it arrived. The receipt time
-- is never earlier than the send time. The trigger on tblprotocolo then points
-- tblprocessoreferencia at it. Returns the new protocol's id.
CREATE OR REPLACE FUNCTION public.gerarprotocolo(
        p_processo integer, p_envio timestamp without time zone, p_setororigem integer,
        p_funcionarioorigem integer, p_recebimento timestamp without time zone,
        p_setordestino integer, p_funcionariodestino integer, p_tipomovimentacao integer)
    RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_envio timestamp := coalesce(p_envio, localtimestamp);
    v_recebimento timestamp := p_recebimento;
    v_maximo timestamp;
    v_id integer;
BEGIN
    -- One protocol at a time per process, so that two simultaneous calls cannot both be newest.
    PERFORM 1 FROM public.tblprocesso WHERE intprocessoid = p_processo FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Processo % não encontrado.', p_processo USING ERRCODE = 'foreign_key_violation';
    END IF;

    SELECT greatest(max(dtaenvio), max(dtarecebimento)) INTO v_maximo
      FROM public.tblprotocolo WHERE intprocessoid = p_processo;
    IF v_maximo IS NOT NULL AND v_envio <= v_maximo THEN
        v_envio := v_maximo + interval '1 microsecond';
    END IF;
    IF v_recebimento IS NOT NULL AND v_recebimento < v_envio THEN
        v_recebimento := v_envio;
    END IF;

    INSERT INTO public.tblprotocolo (intprocessoid, dtaenvio, intsetororigemid, intfuncionarioorigemid,
            dtarecebimento, intsetordestinoid, intfuncionariodestinoid, intstatusprotocoloid,
            inttipomovimentacaoid)
    VALUES (p_processo, v_envio, p_setororigem, coalesce(p_funcionarioorigem, 0),
            v_recebimento, p_setordestino, coalesce(p_funcionariodestino, 0),
            CASE WHEN v_recebimento IS NULL THEN 1 ELSE 2 END,
            p_tipomovimentacao)
    RETURNING intprotocoloid INTO v_id;
    RETURN v_id;
END
$$;

-- gerarmovimentacaoautomatica(process, movement type, time, text, sector)
-- Records an automatic movement belonging to the process's newest protocol. Returns its id.
CREATE OR REPLACE FUNCTION public.gerarmovimentacaoautomatica(
        p_processo integer, p_tipomovimentacao integer, p_data timestamp without time zone,
        p_texto character varying, p_setor integer)
    RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_id integer;
BEGIN
    INSERT INTO public.tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao,
            strmovimentacao, intsetorid, intprotocoloid)
    VALUES (p_processo, p_tipomovimentacao, coalesce(p_data, localtimestamp), p_texto, p_setor,
            (SELECT pr.intprotocoloid FROM public.tblprotocolo pr
              WHERE pr.intprocessoid = p_processo
              ORDER BY pr.dtaenvio DESC, pr.intprotocoloid DESC LIMIT 1))
    RETURNING intmovimentacaoid INTO v_id;
    RETURN v_id;
END
$$;

-- gerardocumentoprotocolo: as gerarprotocolo, for a document (tbldocumentoprotocolo): also
-- placed after the document's newest send and latest receipt.
CREATE OR REPLACE FUNCTION public.gerardocumentoprotocolo(
        p_documento integer, p_envio timestamp without time zone, p_setororigem integer,
        p_funcionarioorigem integer, p_recebimento timestamp without time zone,
        p_setordestino integer, p_funcionariodestino integer, p_tipomovimentacao integer)
    RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_envio timestamp := coalesce(p_envio, localtimestamp);
    v_recebimento timestamp := p_recebimento;
    v_maximo timestamp;
    v_id integer;
BEGIN
    PERFORM 1 FROM public.tbldocumento WHERE intdocumentoid = p_documento FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Documento % não encontrado.', p_documento USING ERRCODE = 'foreign_key_violation';
    END IF;

    SELECT greatest(max(dtaenvio), max(dtarecebimento)) INTO v_maximo
      FROM public.tbldocumentoprotocolo WHERE intdocumentoid = p_documento;
    IF v_maximo IS NOT NULL AND v_envio <= v_maximo THEN
        v_envio := v_maximo + interval '1 microsecond';
    END IF;
    IF v_recebimento IS NOT NULL AND v_recebimento < v_envio THEN
        v_recebimento := v_envio;
    END IF;

    INSERT INTO public.tbldocumentoprotocolo (intdocumentoid, dtaenvio, intsetororigemid,
            intfuncionarioorigemid, dtarecebimento, intsetordestinoid, intfuncionariodestinoid,
            intstatusprotocoloid, intdocumentotipomovimentacaoid)
    VALUES (p_documento, v_envio, p_setororigem, coalesce(p_funcionarioorigem, 0),
            v_recebimento, p_setordestino, coalesce(p_funcionariodestino, 0),
            CASE WHEN v_recebimento IS NULL THEN 1 ELSE 2 END,
            p_tipomovimentacao)
    RETURNING intdocumentoprotocoloid INTO v_id;
    RETURN v_id;
END
$$;

-- gerardocumentomovimentacaoautomatica: as gerarmovimentacaoautomatica, for a document. A
-- document never dispatched has no protocol: its movement then belongs to none.
CREATE OR REPLACE FUNCTION public.gerardocumentomovimentacaoautomatica(
        p_documento integer, p_tipomovimentacao integer, p_data timestamp without time zone,
        p_texto character varying, p_setor integer)
    RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_id integer;
BEGIN
    INSERT INTO public.tbldocumentomovimentacao (intdocumentoid, intdocumentotipomovimentacaoid,
            dtamovimentacao, strmovimentacao, intsetorid, intdocumentoprotocoloid)
    VALUES (p_documento, p_tipomovimentacao, coalesce(p_data, localtimestamp), p_texto, p_setor,
            (SELECT dp.intdocumentoprotocoloid FROM public.tbldocumentoprotocolo dp
              WHERE dp.intdocumentoid = p_documento
              ORDER BY dp.dtaenvio DESC, dp.intdocumentoprotocoloid DESC LIMIT 1))
    RETURNING intdocumentomovimentacaoid INTO v_id;
    RETURN v_id;
END
$$;

-- Moves every identity sequence of the schema past the largest key in its table (never back).
-- Used after rows were loaded with explicit keys (fixed rows, demo data, generated data).
CREATE OR REPLACE FUNCTION public.orvel_ajustar_sequencias() RETURNS void
    LANGUAGE plpgsql
    AS $$
DECLARE
    r record;
    v_max bigint;
    v_ultimo bigint;
    v_chamado boolean;
BEGIN
    FOR r IN
        SELECT c.relname AS tabela, a.attname AS coluna,
               pg_get_serial_sequence(format('public.%I', c.relname), a.attname) AS sequencia
          FROM pg_attribute a
          JOIN pg_class c ON c.oid = a.attrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attidentity <> ''
           AND NOT a.attisdropped
    LOOP
        EXECUTE format('SELECT max(%I) FROM public.%I', r.coluna, r.tabela) INTO v_max;
        EXECUTE format('SELECT last_value, is_called FROM %s', r.sequencia) INTO v_ultimo, v_chamado;
        IF NOT v_chamado THEN
            v_ultimo := v_ultimo - 1;
        END IF;
        IF v_max IS NOT NULL AND v_max > 0 AND v_max > v_ultimo THEN
            PERFORM setval(r.sequencia, v_max);
        END IF;
    END LOOP;
END
$$;
