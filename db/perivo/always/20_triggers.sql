-- Triggers that keep each process's and document's current state:
--   tblprocessoreferencia: newest protocol (greatest dtaenvio; the later id on a tie), its
--   destination sector (intsetordestinoatualid), newest movement (greatest dtamovimentacao; the
--   later id on a tie);
--   tblprocesso.intstatusprocessoid: the status of the last movement recorded whose type names
--   one (> 0);
--   the same for documents in tbldocumentoreferencia and tbldocumento.intstatusdocumentoid.
-- The functions run with their owner's rights, so the session login needs no write access to
-- the reference tables.

-- Recomputes one process's reference row from its protocols and movements (used after updates
-- and deletes, which the program itself never makes on these tables).
CREATE OR REPLACE FUNCTION public.orvel_recalcular_referencia_processo(p_processo integer)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
DECLARE
    v_protocolo integer;
    v_destino integer;
    v_movimentacao integer;
BEGIN
    IF p_processo IS NULL OR NOT EXISTS (SELECT 1 FROM tblprocesso WHERE intprocessoid = p_processo) THEN
        RETURN;
    END IF;
    SELECT intprotocoloid, intsetordestinoid INTO v_protocolo, v_destino
      FROM tblprotocolo WHERE intprocessoid = p_processo
     ORDER BY dtaenvio DESC, intprotocoloid DESC LIMIT 1;
    SELECT intmovimentacaoid INTO v_movimentacao
      FROM tblmovimentacao WHERE intprocessoid = p_processo
     ORDER BY dtamovimentacao DESC, intmovimentacaoid DESC LIMIT 1;
    INSERT INTO tblprocessoreferencia (intprocessoid, intprotocoloid, intmovimentacaoid,
            intsetordestinoatualid)
    VALUES (p_processo, v_protocolo, v_movimentacao, v_destino)
    ON CONFLICT (intprocessoid) DO UPDATE
       SET intprotocoloid = excluded.intprotocoloid,
           intmovimentacaoid = excluded.intmovimentacaoid,
           intsetordestinoatualid = excluded.intsetordestinoatualid;
END
$$;

CREATE OR REPLACE FUNCTION public.orvel_tg_protocolo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO tblprocessoreferencia AS r (intprocessoid, intprotocoloid, intsetordestinoatualid)
        VALUES (NEW.intprocessoid, NEW.intprotocoloid, NEW.intsetordestinoid)
        ON CONFLICT (intprocessoid) DO UPDATE
           SET intprotocoloid = excluded.intprotocoloid,
               intsetordestinoatualid = excluded.intsetordestinoatualid
         WHERE r.intprotocoloid IS NULL
            OR NOT EXISTS (SELECT 1 FROM tblprotocolo a
                            WHERE a.intprotocoloid = r.intprotocoloid
                              AND (a.dtaenvio, a.intprotocoloid) > (NEW.dtaenvio, NEW.intprotocoloid));
        RETURN NULL;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM orvel_recalcular_referencia_processo(OLD.intprocessoid);
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.intprocessoid IS DISTINCT FROM OLD.intprocessoid THEN
        PERFORM orvel_recalcular_referencia_processo(NEW.intprocessoid);
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.orvel_tg_movimentacao() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
DECLARE
    v_status integer;
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO tblprocessoreferencia AS r (intprocessoid, intmovimentacaoid)
        VALUES (NEW.intprocessoid, NEW.intmovimentacaoid)
        ON CONFLICT (intprocessoid) DO UPDATE
           SET intmovimentacaoid = excluded.intmovimentacaoid
         WHERE r.intmovimentacaoid IS NULL
            OR NOT EXISTS (SELECT 1 FROM tblmovimentacao a
                            WHERE a.intmovimentacaoid = r.intmovimentacaoid
                              AND (a.dtamovimentacao, a.intmovimentacaoid)
                                  > (NEW.dtamovimentacao, NEW.intmovimentacaoid));

        SELECT t.intstatusprocessoid INTO v_status
          FROM tbltipomovimentacao t
          JOIN tblstatusprocesso s ON s.intstatusprocessoid = t.intstatusprocessoid
         WHERE t.inttipomovimentacaoid = NEW.inttipomovimentacaoid AND t.intstatusprocessoid > 0;
        IF v_status IS NOT NULL THEN
            UPDATE tblprocesso SET intstatusprocessoid = v_status
             WHERE intprocessoid = NEW.intprocessoid AND intstatusprocessoid IS DISTINCT FROM v_status;
        END IF;
        RETURN NULL;
    END IF;
    PERFORM orvel_recalcular_referencia_processo(OLD.intprocessoid);
    IF TG_OP = 'UPDATE' AND NEW.intprocessoid IS DISTINCT FROM OLD.intprocessoid THEN
        PERFORM orvel_recalcular_referencia_processo(NEW.intprocessoid);
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER orvel_protocolo_insert AFTER INSERT ON public.tblprotocolo
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_protocolo();
CREATE OR REPLACE TRIGGER orvel_protocolo_update
    AFTER UPDATE OF intprocessoid, dtaenvio, intsetordestinoid ON public.tblprotocolo
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_protocolo();
CREATE OR REPLACE TRIGGER orvel_protocolo_delete AFTER DELETE ON public.tblprotocolo
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_protocolo();

CREATE OR REPLACE TRIGGER orvel_movimentacao_insert AFTER INSERT ON public.tblmovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_movimentacao();
CREATE OR REPLACE TRIGGER orvel_movimentacao_update
    AFTER UPDATE OF intprocessoid, dtamovimentacao ON public.tblmovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_movimentacao();
CREATE OR REPLACE TRIGGER orvel_movimentacao_delete AFTER DELETE ON public.tblmovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_movimentacao();

-- ---------------------------------------------------------------------------------------------
-- Documents

CREATE OR REPLACE FUNCTION public.orvel_recalcular_referencia_documento(p_documento integer)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
DECLARE
    v_protocolo integer;
    v_movimentacao integer;
BEGIN
    IF p_documento IS NULL OR NOT EXISTS (SELECT 1 FROM tbldocumento WHERE intdocumentoid = p_documento) THEN
        RETURN;
    END IF;
    SELECT intdocumentoprotocoloid INTO v_protocolo
      FROM tbldocumentoprotocolo WHERE intdocumentoid = p_documento
     ORDER BY dtaenvio DESC, intdocumentoprotocoloid DESC LIMIT 1;
    SELECT intdocumentomovimentacaoid INTO v_movimentacao
      FROM tbldocumentomovimentacao WHERE intdocumentoid = p_documento
     ORDER BY dtamovimentacao DESC, intdocumentomovimentacaoid DESC LIMIT 1;
    INSERT INTO tbldocumentoreferencia (intdocumentoid, intdocumentoprotocoloid, intdocumentomovimentacaoid)
    VALUES (p_documento, v_protocolo, v_movimentacao)
    ON CONFLICT (intdocumentoid) DO UPDATE
       SET intdocumentoprotocoloid = excluded.intdocumentoprotocoloid,
           intdocumentomovimentacaoid = excluded.intdocumentomovimentacaoid;
END
$$;

CREATE OR REPLACE FUNCTION public.orvel_tg_documentoprotocolo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO tbldocumentoreferencia AS r (intdocumentoid, intdocumentoprotocoloid)
        VALUES (NEW.intdocumentoid, NEW.intdocumentoprotocoloid)
        ON CONFLICT (intdocumentoid) DO UPDATE
           SET intdocumentoprotocoloid = excluded.intdocumentoprotocoloid
         WHERE r.intdocumentoprotocoloid IS NULL
            OR NOT EXISTS (SELECT 1 FROM tbldocumentoprotocolo a
                            WHERE a.intdocumentoprotocoloid = r.intdocumentoprotocoloid
                              AND (a.dtaenvio, a.intdocumentoprotocoloid)
                                  > (NEW.dtaenvio, NEW.intdocumentoprotocoloid));
        RETURN NULL;
    END IF;
    PERFORM orvel_recalcular_referencia_documento(OLD.intdocumentoid);
    IF TG_OP = 'UPDATE' AND NEW.intdocumentoid IS DISTINCT FROM OLD.intdocumentoid THEN
        PERFORM orvel_recalcular_referencia_documento(NEW.intdocumentoid);
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.orvel_tg_documentomovimentacao() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
DECLARE
    v_status integer;
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO tbldocumentoreferencia AS r (intdocumentoid, intdocumentomovimentacaoid)
        VALUES (NEW.intdocumentoid, NEW.intdocumentomovimentacaoid)
        ON CONFLICT (intdocumentoid) DO UPDATE
           SET intdocumentomovimentacaoid = excluded.intdocumentomovimentacaoid
         WHERE r.intdocumentomovimentacaoid IS NULL
            OR NOT EXISTS (SELECT 1 FROM tbldocumentomovimentacao a
                            WHERE a.intdocumentomovimentacaoid = r.intdocumentomovimentacaoid
                              AND (a.dtamovimentacao, a.intdocumentomovimentacaoid)
                                  > (NEW.dtamovimentacao, NEW.intdocumentomovimentacaoid));

        SELECT t.intstatusdocumentoid INTO v_status
          FROM tbldocumentotipomovimentacao t
          JOIN tblstatusdocumento s ON s.intstatusdocumentoid = t.intstatusdocumentoid
         WHERE t.intdocumentotipomovimentacaoid = NEW.intdocumentotipomovimentacaoid
           AND t.intstatusdocumentoid > 0;
        IF v_status IS NOT NULL THEN
            UPDATE tbldocumento SET intstatusdocumentoid = v_status
             WHERE intdocumentoid = NEW.intdocumentoid AND intstatusdocumentoid IS DISTINCT FROM v_status;
        END IF;
        RETURN NULL;
    END IF;
    PERFORM orvel_recalcular_referencia_documento(OLD.intdocumentoid);
    IF TG_OP = 'UPDATE' AND NEW.intdocumentoid IS DISTINCT FROM OLD.intdocumentoid THEN
        PERFORM orvel_recalcular_referencia_documento(NEW.intdocumentoid);
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER orvel_documentoprotocolo_insert AFTER INSERT ON public.tbldocumentoprotocolo
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_documentoprotocolo();
CREATE OR REPLACE TRIGGER orvel_documentoprotocolo_update
    AFTER UPDATE OF intdocumentoid, dtaenvio ON public.tbldocumentoprotocolo
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_documentoprotocolo();
CREATE OR REPLACE TRIGGER orvel_documentoprotocolo_delete AFTER DELETE ON public.tbldocumentoprotocolo
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_documentoprotocolo();

CREATE OR REPLACE TRIGGER orvel_documentomovimentacao_insert
    AFTER INSERT ON public.tbldocumentomovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_documentomovimentacao();
CREATE OR REPLACE TRIGGER orvel_documentomovimentacao_update
    AFTER UPDATE OF intdocumentoid, dtamovimentacao ON public.tbldocumentomovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_documentomovimentacao();
CREATE OR REPLACE TRIGGER orvel_documentomovimentacao_delete
    AFTER DELETE ON public.tbldocumentomovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_documentomovimentacao();

-- ---------------------------------------------------------------------------------------------
-- Judges named by movements
--
-- tblmovimentacao.intjuizid cannot carry a foreign key (the dispatch window writes 0 for movement
-- types without a judge), so these two triggers keep what one would: a judge that a movement names
-- is not deleted (the history would lose the judge's name), and a movement names 0, null or an
-- existing judge. The movement side takes the same key-share lock a foreign key takes, so a
-- deletion and a movement written at the same moment cannot both succeed.

CREATE OR REPLACE FUNCTION public.orvel_tg_juiz_apagar() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM tblmovimentacao WHERE intjuizid = OLD.intjuizid) THEN
        RAISE EXCEPTION 'O juiz % não pode ser excluído: há movimentações de processos distribuídas a ele.',
              OLD.strjuiz
              USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END
$$;

CREATE OR REPLACE FUNCTION public.orvel_tg_movimentacao_juiz() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_catalog, pg_temp
    AS $$
BEGIN
    IF coalesce(NEW.intjuizid, 0) <> 0 THEN
        PERFORM 1 FROM tbljuiz WHERE intjuizid = NEW.intjuizid FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Juiz % não cadastrado.', NEW.intjuizid
                  USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER orvel_juiz_delete BEFORE DELETE ON public.tbljuiz
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_juiz_apagar();
CREATE OR REPLACE TRIGGER orvel_movimentacao_juiz BEFORE INSERT OR UPDATE OF intjuizid
    ON public.tblmovimentacao
    FOR EACH ROW EXECUTE FUNCTION public.orvel_tg_movimentacao_juiz();

-- Helper functions are not for the session login.
REVOKE EXECUTE ON FUNCTION public.orvel_recalcular_referencia_processo(integer) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION public.orvel_recalcular_referencia_documento(integer) FROM PUBLIC;
